/*
 * Builds a Form1 on the fake platform members that TestProgram holds. Each movie slot the form
 * asks for is recorded by name, so tests can reach it. After that, the main window gets its
 * handle, the dialog holder is made, and wireForm1 joins the form and dialog. The wiring has to
 * come last because it needs both of them.
 */
#include "test_program.h"

#include "shell/wiring.h"

namespace hifz::testing {

TestProgram::TestProgram(std::string applicationFolder) {
  // The speakers and microphone lines are in place before the form exists, so any volume lookup
  // finds them.
  mixer.addStandardLines();
  auto makeSlot = [this](const std::string& name, const SlotSettings& slotSettings) {
    auto slot = std::make_unique<FakeMovieSlot>(name, slotSettings);
    // The map keeps only a raw pointer. Ownership goes to the form through the returned pointer,
    // so the entry stays usable only while the form keeps the slot.
    slots[name] = slot.get();
    return std::unique_ptr<MovieSlot>(std::move(slot));
  };
  form = std::make_unique<Form1>(Platform{.windows = windows,
                                          .display = display,
                                          .mixer = mixer,
                                          .shell = shell,
                                          .sound = sound,
                                          .messages = messages,
                                          .files = files,
                                          .clock = clock,
                                          .settings = settings,
                                          .diagnostics = diagnostics,
                                          .progress = progress,
                                          .wallClock = wallClock,
                                          .microphone = microphone,
                                          .takePlayer = takePlayer,
                                          .takeFiles = takeFiles,
                                          .verseSounds = verseSounds,
                                          .listeningView = listeningView,
                                          .progressFiles = progressFiles,
                                          .reciters = reciters},
                                 makeSlot, std::move(applicationFolder));
  // The handle is set before the dialog holder and wiring are built on this form.
  form->window().setHandle(kMainWindowHandle);
  msgForm = std::make_unique<MsgFormHolder>(*form, textMeasure, kWebsite);
  wireForm1(*form, *msgForm);
}

}  // namespace hifz::testing
