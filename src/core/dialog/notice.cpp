#include "dialog/notice.h"

#include "controls/number_text.h"
#include "dialog/msg_form.h"
#include "dialog/msg_form_holder.h"
#include "shell/form1.h"

namespace hifz {

void showNotice(MsgFormHolder& msgForm, const Notice& notice) {
  if (notice.blocksMainWindow) msgForm.mainWindow().window().setEnabled(false);
  msgForm.touch()[msg_form::TitleMassage].setCaption(notice.title);
  // The lines are separated by a carriage return alone, as the dialog has always had them.
  Label& message = msgForm.touch()[msg_form::MyMsg];
  message.setCaption(notice.firstLine + "\r");
  message.setCaption(message.caption() + notice.secondLine);
  const bool offersAction = !notice.actionCaption.empty() && notice.action;
  if (offersAction) {
    MsgForm& dialog = msgForm.touch();
    dialog[msg_form::ClearData].setCaption(notice.actionCaption);
    dialog[msg_form::Command1].setCaption("لاحقًا");
    // Closed as OK closes it, then the action: it may open a window of its own.
    dialog[msg_form::ClearData].onClick = [&dialog, action = notice.action] {
      // Held here: a dialog the action makes anew would free this handler.
      const std::function<void()> run = action;
      dialog[msg_form::Command3].onClick();
      run();
    };
  }
  msgForm.touch()[msg_form::MyBotton].setCaption(numberText(offersAction ? 2 : 1));
  msgForm.touch()[msg_form::Command2].setValue(true);
  msgForm.touch().window().setVisible(true);
}

}  // namespace hifz
