#pragma once
// The rules the demo server mended, each kept in one place and asked there: `rules::on`. The server's own builds
// (the simulator's module, the demo library) keep every rule, always; only the tests' copy of the library, built with
// IT_DEMO_RULE_SWITCHES, can switch one off, so that a walk of the demo world proves it finds the rule missing by its
// ordinary checks. A switched-off rule changes what a handler writes, through the handler's own writes.

namespace demo::rules {

enum class Rule {
  OwnPictures,        // a record links only its owner's pictures (DemoPictures)
  WithdrawBeforeMet,  // an application is withdrawn only before its applicant met the publisher (an old request too)
  MeetingNotPast,     // an invitation's time is written from the current minute on (DemoSchema)
  SalonPassword,      // a password salon lets in only those it is open to (DemoSalons)
  ClosedSections,     // a profile's closed sections reach only the readers its gate lets in (DemoPeople)
  SeatsHeld,          // an acceptance takes a seat only while one is free (DemoInvitations)
  ProposalNotPast,    // an application's proposed time is written from the current minute on (DemoSchema)
  ProposalLapses,     // a proposal whose start passed while it waited is accepted no more and lapses as the next call
                      // begins (DemoInvitationWorld)
  CreditAfterNotice,  // a top-up is credited only once its provider's signed notice said it was paid, whatever the
                      // client confirms (DemoWallet)
  DeleteKeepsApplication,  // an applicant's delete of his row hides it and keeps his application (DemoInvitations)
  AcceptedRequestReads,    // a request's message reads 已接受 while its application holds a seat (DemoMessages)
};

#ifdef IT_DEMO_RULE_SWITCHES
// Whether the rule holds: all of them, unless a test switched one off.
bool on(Rule rule);
// Switches the rule off (false) or on again. Tests alone, before or between calls.
void set(Rule rule, bool holds);
#else
constexpr bool on(Rule) { return true; }
#endif

}  // namespace demo::rules
