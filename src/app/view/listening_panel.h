#pragma once

#include <QPointer>

#include "platform/listening_view.h"
#include "view/loudness_picture.h"

class QWidget;

namespace hifz {

/// Shows the picture of "اسمعني" over the lower part of the main display,
/// where it hides the least of the verse. It is made before the window it
/// shows over, as the behaviour needs it first; until placed it shows nothing.
class ListeningPanel final : public ListeningView {
 public:
  /// Places the picture over `window`, whose pixels are `twipsPerPixel` twips.
  void placeOver(QWidget& window, float twipsPerPixel);

  void show(const ListeningPicture& picture) override;
  void hide() override;

 private:
  // The window owns it, and may go first.
  QPointer<LoudnessPicture> picture_;
};

}  // namespace hifz
