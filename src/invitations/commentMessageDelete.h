#pragma once
// What an invitation message's details tell their opener. Main thread only.

// Told when the details page is left after at least one reply was sent, so the opener reloads its messages.
class commentMessageDelete {
 public:
  virtual ~commentMessageDelete() = default;
  virtual void commentMessageSaveSucceed() = 0;
};
