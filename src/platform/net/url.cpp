/*
 * Builds and checks http(s) addresses by rules on their bytes alone; no name is looked up. build()
 * encodes the path and query it is given, while parse() only checks and splits, leaving percent
 * codes as they are. Both use isValidHost(), so they agree on which hosts are acceptable.
 */
#include "platform/net/url.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

// Takes unsigned char because std::isalnum is undefined for the negative values a plain char can
// hold.
bool isUnreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// A space (0x20) gives the digits 2 and 0, so "%20". '%' is encoded too: text that is already
// encoded gets encoded again, "%20" becoming "%2520".
void appendEncoded(std::string& out, std::string_view text, bool keepSlash) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (isUnreserved(c) || (keepSlash && c == '/')) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
}

// The characters an address may hold literally; quotes, backticks, braces and
// the like must come percent-encoded.
bool isUrlChar(unsigned char c) {
  static constexpr std::string_view kAllowed = ":/?#[]@!$&'()*+,;=%";
  return isUnreserved(c) || kAllowed.find(static_cast<char>(c)) != std::string_view::npos;
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool isWebScheme(std::string_view scheme) {
  auto s = lower(scheme);
  return s == "http" || s == "https";
}

bool isValidPort(std::string_view port) {
  // The length limit keeps std::stoi within range: five digits give at most 99999.
  if (port.empty() || port.size() > 5) return false;
  if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
  int value = std::stoi(std::string(port));
  return value >= 1 && value <= 65535;
}

bool isValidLabel(std::string_view label) {
  if (label.empty() || label.size() > 63) return false;
  if (label.front() == '-' || label.back() == '-') return false;
  return std::all_of(label.begin(), label.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

// Checks one label per round. An empty label fails, so "a..b" and a trailing dot are refused; an
// IPv4 address passes as four labels of digits.
bool isValidHostName(std::string_view name) {
  if (name.empty() || name.size() > 253) return false;
  while (true) {
    auto dot = name.find('.');
    if (!isValidLabel(name.substr(0, dot))) return false;
    if (dot == std::string_view::npos) return true;
    name.remove_prefix(dot + 1);
  }
}

bool isValidIpv6(std::string_view address) {
  if (address.find(':') == std::string_view::npos) return false;
  return std::all_of(address.begin(), address.end(),
                     [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; });
}

}  // namespace

std::string Url::encode(std::string_view text) {
  std::string out;
  appendEncoded(out, text, false);
  return out;
}

bool Url::isValidHost(std::string_view host) {
  std::string_view name = host;
  std::string_view port;
  bool hasPort = false;
  // Brackets are handled first so that the colons inside are not taken for the port separator.
  // "[::1]:8080" closes at index 4, leaving "::1" as the address and ":8080" as the rest.
  if (!host.empty() && host.front() == '[') {
    auto close = host.find(']');
    if (close == std::string_view::npos || !isValidIpv6(host.substr(1, close - 1))) return false;
    auto rest = host.substr(close + 1);
    if (rest.empty()) return true;
    if (rest.front() != ':') return false;
    return isValidPort(rest.substr(1));
  }
  if (auto colon = host.find(':'); colon != std::string_view::npos) {
    name = host.substr(0, colon);
    port = host.substr(colon + 1);
    // Remembers the colon itself, so "host:" with an empty port is refused rather than read as
    // having none.
    hasPort = true;
  }
  return isValidHostName(name) && (!hasPort || isValidPort(port));
}

std::string Url::build(std::string_view scheme, std::string_view host, std::string_view path,
                       const QueryParams& query) {
  if (!isWebScheme(scheme) || !isValidHost(host)) return {};
  if (!path.empty() && path.front() != '/') return {};
  std::string out = lower(scheme) + "://" + std::string(host);
  // A '?' or '#' in the path becomes %3F or %23, so it cannot start a query or fragment.
  appendEncoded(out, path, true);
  char separator = '?';
  for (const auto& [key, value] : query) {
    out += separator;
    appendEncoded(out, key, false);
    out += '=';
    appendEncoded(out, value, false);
    separator = '&';
  }
  return out;
}

std::optional<Url::Parts> Url::parse(std::string_view url) {
  if (!std::all_of(url.begin(), url.end(), isUrlChar)) return {};
  auto sep = url.find("://");
  if (sep == std::string_view::npos || !isWebScheme(url.substr(0, sep))) return {};
  auto rest = url.substr(sep + 3);
  auto end = std::min(rest.find_first_of("/?#"), rest.size());
  auto host = rest.substr(0, end);
  // This also refuses user info: '@' is an allowed character but not part of a valid host.
  if (!isValidHost(host)) return {};
  return Parts{lower(url.substr(0, sep)), std::string(host), std::string(rest.substr(end))};
}

}  // namespace platform
