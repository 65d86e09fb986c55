/*
 * Shows the sample-content notice at most once. It returns early when the settings say the notice
 * was shown, or when the sample note is absent from the program's data folder. It marks the notice
 * shown right after showing it.
 */
#include "sample_notice.h"

#include "content/content_writer.h"
#include "dialog/notice.h"
#include "platform/disk_file_system.h"
#include "platform/reciter_windows.h"
#include "platform/user_settings.h"

namespace hifz {

void tellAboutSampleContent(const std::filesystem::path& appFolder, MsgFormHolder& msgForm,
                            UserSettings& settings, ReciterWindows& reciters) {
  if (settings.sampleNoticeShown()) return;
  const auto note = resolveProgramPath(appFolder.string() + "/data/" + content::kSampleNote);
  std::error_code error;
  // If the note's path cannot be resolved or is not a regular file, nothing is shown and the flag
  // stays unset, so a later run checks again.
  if (!note || !std::filesystem::is_regular_file(*note, error)) return;
  showNotice(msgForm, {.title = "تنبيه",
                       .firstLine = "الصوت في هذا المحتوى نغمة للتجربة، لا تلاوة.",
                       .secondLine = "«القرّاء» يجلب لك تلاوة قارئ تختاره.",
                       .blocksMainWindow = false,
                       .actionCaption = "القرّاء",
                       .action = [&reciters] { reciters.open(); }});
  settings.setSampleNoticeShown();
}

}  // namespace hifz
