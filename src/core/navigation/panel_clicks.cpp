/*
 * Gives the panel-opening controls their click handlers. Each handler holds the form by reference,
 * so the form must outlive it. The reciters button stops the reading before its window opens, so
 * new content never replaces a reading still playing.
 */
#include "navigation/panel_clicks.h"

#include "recitation/sequencer.h"
#include "shell/form1.h"

namespace hifz {

void wirePanelClicks(Form1& form) {
  form[form1::Picture3].onClick = [&form] {
    form[form1::Timer1].setInterval(0);
    form.run(form1::fadein);
    form[form1::Picture3].setVisible(false);
  };
  form[form1::Image10].onClick = [&form] { form[form1::Picture13].setVisible(true); };
  form[form1::Picture13].onClick = [&form] { form[form1::Picture13].setVisible(false); };
  form[form1::Image6].onClick = [&form] { form[form1::Picture2].setVisible(true); };
  // A new reciter's content replaces the one playing: the reading ends first.
  form[form1::RecitersButton].onClick = [&form] {
    stopAnyReading(form);
    form.platform().reciters.open();
  };
}

}  // namespace hifz
