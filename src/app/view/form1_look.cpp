/*
 * Gives the main form its fixed look through the page's bridge: pictures, solid backgrounds, fonts
 * and text alignment, each set on an element named as in the form. Four constant tables drive this
 * and are applied in order. Pictures are read from resources and published through the page's
 * files, then fills and the fonts of single elements are set. The Today panel's control arrays
 * come last, with each element named "Array(index)". A picture whose resource cannot be opened is
 * skipped, and nothing else changes.
 */
#include "view/form1_look.h"

#include <QFile>

#include "movie/page_bridge.h"
#include "movie/page_scheme.h"
#include "movie/page_view.h"
#include "shell/form1_inventory.h"
#include "view/arabic_font.h"

namespace hifz {
namespace {

struct Picture {
  const char* element;  // "" is the window itself
  const char* file;     // in the program's resources, under :/pictures
};

// Several elements may share one file, as TodayButton and RecitersButton do; each row is read and
// published on its own.
constexpr Picture kPictures[] = {
    {"", "background.svg"},
    {"Picture11", "credits.svg"},
    {"Picture13", "acknowledgements.svg"},
    {"Picture3", "breaths.svg"},
    {"Picture4", "range.svg"},
    {"GradeStrip", "grade_strip.svg"},
    {"TodayPanel", "today_panel.svg"},
    {"TodayButton", "today_button.svg"},
    {"RecitersButton", "today_button.svg"},
    {"TodayRestore", "panel_button.svg"},
    {"Picture9", "options.svg"},
    {"Picture7", "volume_scale.svg"},
    {"Picture5", "reciting.svg"},
    {"NoOthmani", "no_othmani.svg"},
    {"playing", "stop.svg"},
    {"Image7", "website.svg"},
    {"Image21", "close.svg"},
    {"VUP", "volume_up.svg"},
    {"Vdown", "volume_down.svg"},
};

struct Fill {
  const char* element;
  const char* colour;
};

// Panels are opaque: what lies behind them must not show through.
constexpr Fill kFills[] = {
    {"Picture8", "#082b27"},    {"Picture12", "#082b27"},  {"Picture10", "#ffffff"},
    {"Picture6", "#e0e0e0"},    {"volstate", "#ffffff"},   {"Picture2", "#d4d0c8"},
    {"Picture1", "#d4d0c8"},    {"Frame1", "#d4d0c8"},     {"VerseCover", "#0e3f38"},
    {"TurnOptions", "#f6efd9"}, {"ListenBack", "#f6e7b0"}, {"KeepTake", "#f6e7b0"},
};

// One label's family, size in points, weight, text colour and alignment value, passed to the
// bridge as they stand.
struct Font {
  const char* element;
  const char* family;
  double points;
  bool bold;
  const char* colour;
  const char* alignment;
};

// clang-format off
constexpr Font kFonts[] = {
    {"Label4", kArabicFont, 13.5, true, "#0e3f38", "center"},
    {"Label5", kArabicFont, 13.5, true, "#0e3f38", "center"},
    {"Label12", kArabicFont, 20.25, true, "#1a1a1a", "start"},
    {"Label7", kArabicFont, 13.5, true, "#0e3f38", "center"},
    {"Repeat", kArabicFont, 11, true, "#0e3f38", "center"},
    {"Countdown", kArabicFont, 14, true, "#f6e7b0", "center"},
    {"HideVerseOption", kArabicFont, 11, true, "#0e3f38", "start"},
    {"RecordTurnOption", kArabicFont, 11, true, "#0e3f38", "start"},
    {"EndOnSilenceOption", kArabicFont, 11, true, "#0e3f38", "start"},
    {"TurnOptionsNote", kArabicFont, 8, false, "#8a1c1c", "start"},
    {"RecordingMark", kArabicFont, 16, true, "#d22b2b", "center"},
    {"ListenBack", kArabicFont, 11, true, "#0e3f38", "center"},
    {"KeepTake", kArabicFont, 11, true, "#0e3f38", "center"},
    {"TurnNote", kArabicFont, 11, true, "#f6e7b0", "center"},
    {"TodayButton", kArabicFont, 9.75, true, "#f6e7b0", "center"},
    {"RecitersButton", kArabicFont, 9.75, true, "#f6e7b0", "center"},
    {"TodayRestore", kArabicFont, 10.5, true, "#f6e7b0", "center"},
    {"DayScale", kArabicFont, 9, false, "#0e3f38", "center"},
    {"NoChapterYet", kArabicFont, 10.5, false, "#0e3f38", "center"},
};
// clang-format on

// The "Today" panel's control arrays: its entries, and the bars of its picture.
struct ArrayLook {
  const char* array;
  // The element count comes from the form's inventory, so the loop covers indices 0 to size - 1
  // and stays in step with the form.
  int size;
  const char* fill;  // none for an array of labels
  // Used only when fill is null. Its element name is left empty because the names are built per
  // index.
  Font font;
};

// The two label arrays get fonts. The three bar arrays get only a background colour and leave
// their Font empty.
constexpr ArrayLook kArrays[] = {
    {"TodayEntry",
     form1::TodayEntry.size(),
     nullptr,
     {"", kArabicFont, 10.5, true, "#0e3f38", "center"}},
    {"ChapterName",
     form1::ChapterName.size(),
     nullptr,
     {"", kArabicFont, 10.5, true, "#0e3f38", "center"}},
    {"ChapterTrack", form1::ChapterTrack.size(), "#e6d9ae", {}},
    {"ChapterBar", form1::ChapterBar.size(), "#c9a646", {}},
    {"DayBar", form1::DayBar.size(), "#1d6d60", {}},
};

}  // namespace

void applyForm1Look(PageView& page) {
  PageBridge& bridge = page.bridge();
  for (const Picture& picture : kPictures) {
    QFile file(QStringLiteral(":/pictures/") + picture.file);
    if (!file.open(QIODevice::ReadOnly)) continue;
    // The element is set to whatever publish returns for the file name and its bytes.
    bridge.setPicture(picture.element, page.files().publish(picture.file, file.readAll()));
  }
  for (const Fill& fill : kFills) bridge.setBackground(fill.element, fill.colour);
  for (const Font& font : kFonts) {
    bridge.setFont(font.element, font.family, font.points, font.bold, font.colour);
    bridge.setTextAlignment(font.element, font.alignment);
  }
  for (const ArrayLook& look : kArrays)
    for (int index = 0; index < look.size; ++index) {
      // Gives names from "ChapterBar(0)" up to "ChapterBar(n-1)", and likewise for each array.
      const QString element = QStringLiteral("%1(%2)").arg(look.array).arg(index);
      // A fill row sets only the background and skips the font, whose fields are empty.
      if (look.fill != nullptr) {
        bridge.setBackground(element, look.fill);
        continue;
      }
      bridge.setFont(element, look.font.family, look.font.points, look.font.bold, look.font.colour);
      bridge.setTextAlignment(element, look.font.alignment);
    }
}

}  // namespace hifz
