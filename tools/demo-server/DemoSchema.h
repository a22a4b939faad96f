#pragma once
// One schema per kind of record of the demo world: each member a route may store, with its type, its words or range
// and its length (what the page that writes it can give), and how many records or entries one owner may keep. Every
// write of the world passes it; a call whose write would leave a record outside it changes nothing and is refused with
// a clear code. Under the world's call lock, like every part.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace demo {

class WorldStore;

// The code of a call refused because a record it wrote lies outside its kind's schema, and the message of a refusal
// whose rule has no words of its own (a member no page writes). A rule a page meets says in the page's words what is
// allowed ("主题最多30个字"), never a wire name.
inline constexpr const char* kOutsideSchema = "PARAM_NOT_ALLOWED";
inline constexpr const char* kOutsideSchemaMessage = "提交的内容超出了允许的范围";

// The most people one user may follow; a fans list shows his newest fans up to as many, so that either list, which
// the client reads whole in one reply, stays within what it reads.
inline constexpr long long kMostFollows = 1000;

// Why a write is refused: the fault, one line as schemaFaults writes it ("kind/id: member: why"), for the log and the
// tests; and the words the page's user reads ("" for the general message). No fault: both empty.
struct SchemaRefusal {
  std::string fault;
  std::string words;
};

// Every stored record that lies outside its kind's schema, one line each ("kind/id: member: why"); empty when the
// whole world holds to it. The seeds hold to it, and so must the world after any sequence of calls.
std::vector<std::string> schemaFaults(const WorldStore& world);

// One member of a kind's schema as a caller may read it, so that a walk of the routes draws the values it holds and
// some it refuses from the schema as it stands.
struct MemberShape {
  std::string name;
  // "text", "digits", "whole", "count", "time", "born" (a birthday), "day", "yuan" and "fen" (in fen), "word", "ref",
  // "flag", "list", "object", "ids".
  std::string form;
  long long least = 0, most = 0;  // a number's range, a text's or list's most units or entries
  std::vector<std::string> words;
  std::string refKind, refKey;  // what a "ref" names
  bool required = false, mayBeEmpty = true;
  std::vector<MemberShape> entry;  // the members of a list's entries or of an object
};
// The members of a kind ("invites"), or of the entries of a list or object member inside one
// ("users.userEducations", "certifications.realCarAuthentication"); empty for one the schema does not know.
std::vector<MemberShape> schemaOf(const std::string& kind);

// Why the record, put as one of the kind, would lie outside the kind's schema in the world as it stands (its
// references and its owner's count read from the world, the record counted in place of the one with its id); empty
// when it holds to it. A kind the schema does not know is itself a fault.
std::vector<std::string> recordFaults(const WorldStore& world, const std::string& kind, const nlohmann::json& record);

// Why a call may not write the record in place of `stored` (the record with its id as it stands; null when it is
// new): the first fault the write adds (one `stored` had already is not the call's doing), and the rules that hold
// only for a value the write changes, read against the server's clock: a meeting's time from the current minute on.
// Empty when the write may go.
SchemaRefusal writeRefusal(const WorldStore& world, const std::string& kind, const nlohmann::json& record,
                           const nlohmann::json& stored);

}  // namespace demo
