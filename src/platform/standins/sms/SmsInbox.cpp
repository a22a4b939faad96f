/*
 * Keeps only the last text received, under a mutex because the sender may be on another thread,
 * and finds the code in it when asked. addSmsCommands wires that code into the shell's smscode
 * command, which writes it into a field through the driver.
 */
#include "platform/standins/sms/SmsInbox.h"

#include <vector>

#include "platform/ui/CommandShell.h"
#include "platform/ui/Driver.h"

namespace plat {

namespace {

bool isCodeDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The sender's number is dropped and each text replaces the one before, so an older code is gone
// once any newer text arrives, even one with no code.
void SmsInbox::receive(const std::string& /*cellphone*/, const std::string& text) {
  std::lock_guard lock(mutex_);
  lastText_ = text;
}

std::optional<std::string> SmsInbox::lastCode() const {
  std::string text;
  {
    // The text is copied under the lock and scanned outside it, so a text arriving mid-scan cannot
    // change what is read.
    std::lock_guard lock(mutex_);
    if (!lastText_) return std::nullopt;
    text = *lastText_;
  }
  // Each run of digits is measured whole: in "ref 1234567890, code 4821" the ten-digit run is
  // skipped rather than cut to eight, and "4821" is returned.
  constexpr size_t kShortest = 4, kLongest = 8;
  for (size_t start = 0; start < text.size();) {
    if (!isCodeDigit(text[start])) {
      ++start;
      continue;
    }
    size_t end = start;
    while (end < text.size() && isCodeDigit(text[end])) ++end;
    if (end - start >= kShortest && end - start <= kLongest) return text.substr(start, end - start);
    start = end;
  }
  return std::nullopt;
}

void addSmsCommands(CommandShell& shell, Driver& driver, SmsInbox& inbox) {
  using Result = CommandShell::Result;
  // The command holds driver and inbox by reference, so both must outlive the shell's command.
  shell.addCommand("smscode", "smscode FIELD",
                   "put the code of the last SMS the phone received in place of the field's text, as the keyboard's "
                   "suggestion does",
                   [&driver, &inbox](const std::vector<std::string>& args) {
                     if (args.size() != 1) return Result{false, false, false, "usage: smscode FIELD"};
                     auto code = inbox.lastCode();
                     if (!code) return Result{false, false, false, "smscode: the phone received no SMS with a code"};
                     // A tap on the suggestion replaces what the field holds, so a code typed wrong gives way to the
                     // right one.
                     if (!driver.replaceText(args[0], *code)) return Result{false, false, false, driver.lastError()};
                     return Result{};
                   });
}

}  // namespace plat
