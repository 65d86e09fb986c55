#include "dialog/player_lost_notice.h"

#include <utility>

#include "dialog/msg_form.h"
#include "dialog/msg_form_holder.h"
#include "dialog/notice.h"

namespace hifz {

void tellPlayerLostTwice(MsgFormHolder& msgForm, std::function<void()> close) {
  showNotice(msgForm, {"تنبيه", "توقّف مشغّل العروض عن العمل مرتين في أقل من دقيقة.",
                       "سيُغلق البرنامج الآن، ويمكنك فتحه من جديد.", true});
  // After the button's own handler, which drops the dialog and frees the main window.
  MsgForm& dialog = msgForm.touch();
  for (const auto button : {msg_form::Command3, msg_form::Command1, msg_form::Command5}) {
    CommandButton& closing = dialog[button];
    closing.onClick = [own = std::move(closing.onClick), close] {
      if (own) own();
      close();
    };
  }
}

}  // namespace hifz
