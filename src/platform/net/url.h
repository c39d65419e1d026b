#pragma once
// The one way addresses for the network and the browser are made and checked.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using QueryParams = std::vector<std::pair<std::string, std::string>>;

class Url {
 public:
  struct Parts {
    std::string scheme;  // "http" or "https", lower case
    std::string host;    // host name or address, with ":port" if one was given
    std::string target;  // path, query and fragment; may be empty
  };

  // scheme://host/path?k=v&... with every key and value percent-encoded and
  // the path encoded except for '/'. Keeps the order of `query`. Returns an
  // empty text when the scheme is not http(s), the host is not valid or the
  // path does not start with '/', so a request to it fails without being sent.
  static std::string build(std::string_view scheme, std::string_view host, std::string_view path,
                           const QueryParams& query = {});

  // Every byte except ASCII letters, digits and "-._~" becomes %XX.
  static std::string encode(std::string_view text);

  // A host name (dot-separated labels of letters, digits and '-'), an IPv4
  // address or a bracketed IPv6 address, optionally followed by ":port".
  // No scheme, path, user info, spaces or control characters.
  static bool isValidHost(std::string_view host);

  // Accepts only http(s)://host[target] with a valid host, made of the
  // characters an address may carry literally (letters, digits, "-._~",
  // ":/?#[]@!$&'()*+,;=" and '%'); anything else (other schemes, spaces,
  // control, quote or raw non-ASCII bytes, user info) gives nothing.
  static std::optional<Parts> parse(std::string_view url);
};

}  // namespace platform
