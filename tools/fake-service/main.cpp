// Runs the maker's service on loopback by hand:
//   fake-service [--fail PATH=MODE]...
// MODE is 404, 500, title404, notitle, slow or cut. It prints the host to
// give the game (kanomeria --service-host HOST) and serves until stopped.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "FakeService.h"

int main(int argc, char** argv) {
  fake_service::FakeService service;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--fail" && i + 1 < argc) {
      std::string spec = argv[++i];
      auto eq = spec.find('=');
      auto failure = fake_service::failureNamed(eq == std::string::npos ? "" : spec.substr(eq + 1));
      if (failure == fake_service::Failure::None) {
        std::cerr << "--fail takes PATH=MODE (404, 500, title404, notitle, slow, cut)\n";
        return 2;
      }
      service.setFailure(spec.substr(0, eq), failure);
    } else {
      std::cerr << "usage: fake-service [--fail PATH=MODE]...\n";
      return 2;
    }
  }
  if (!service.start()) {
    std::cerr << "cannot listen on 127.0.0.1\n";
    return 1;
  }
  std::cout << service.host() << std::endl;
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  int sig = 0;
  sigwait(&set, &sig);
  service.stop();
  return 0;
}
