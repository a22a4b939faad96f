#pragma once
// A port on 127.0.0.1 that nothing listens on, for tests of a refused connection: a free one, kept bound without
// listening until the test process ends, so that no server is given it meanwhile.

namespace testing_support {

int closedPort();

}  // namespace testing_support
