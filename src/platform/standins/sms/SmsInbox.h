#pragma once
// The phone's text messages as the simulator receives them, and the one-time code its keyboard offers from the last
// one: the command `smscode FIELD` puts that code in place of the field's text, as a tap on the keyboard's suggestion
// does. A text
// may arrive on any thread (the server that sends it); it is read on the main thread.

#include <mutex>
#include <optional>
#include <string>

namespace plat {

class CommandShell;
class Driver;

class SmsInbox {
 public:
  void receive(const std::string& cellphone, const std::string& text);
  // The code of the last text received: its first run of four to eight digits, as the keyboard offers it; nothing
  // when no text came or the last one holds none.
  std::optional<std::string> lastCode() const;

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> lastText_;
};

void addSmsCommands(CommandShell& shell, Driver& driver, SmsInbox& inbox);

}  // namespace plat
