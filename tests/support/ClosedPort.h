#pragma once
// A port on 127.0.0.1 that nothing listens on, for tests of a refused connection: bound once to be given a free
// one, then closed.

namespace testing_support {

int closedPort();

}  // namespace testing_support
