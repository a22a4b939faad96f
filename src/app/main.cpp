// The simulator: starts the client against the demo server and prints what it shows.
#include <cstdio>

int main() {
  std::puts("itclient: the simulator is not built yet; the platform foundation and tests are.");
  return 0;
}
