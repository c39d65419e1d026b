/*
 * Reads the small text languages for melodies, chords and drum hits into lists timed in whole
 * steps. Melodies and chords are first cut into tokens; a recursive parser then handles the
 * melody's groups and repeats, while chords are read straight through. Hits are read character by
 * character. Malformed text is reported by throwing NotationError.
 */
#include "notation.h"

#include <cctype>
#include <map>
#include <sstream>

namespace soundgen {
namespace {

int pitchClass(char letter) {
  switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
  }
  throw NotationError(std::string("not a note letter: ") + letter);
}

// The digits are checked first because stoi alone would accept "4x" as 4.
int parseCount(const std::string& digits, const std::string& token) {
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
    throw NotationError("bad number in \"" + token + "\"");
  int n = std::stoi(digits);
  if (n <= 0) throw NotationError("count must be positive in \"" + token + "\"");
  return n;
}

// Brackets and bar lines become tokens even without spaces around them: "(c4 e4)*2|" gives "(",
// "c4", "e4", ")", "*2" and "|".
std::vector<std::string> tokenize(const std::string& text) {
  std::string spaced;
  for (char c : text) {
    if (c == '(' || c == ')' || c == '|') {
      spaced += ' ';
      spaced += c;
      spaced += ' ';
    } else {
      spaced += c;
    }
  }
  std::vector<std::string> tokens;
  std::istringstream in(spaced);
  for (std::string t; in >> t;) tokens.push_back(t);
  return tokens;
}

// Reads one token list once. Position, step and note length are shared by all nesting levels, so a
// length set inside a group still holds after it.
class MelodyParser {
 public:
  MelodyParser(std::vector<std::string> tokens, int barSteps) : m_tokens(std::move(tokens)), m_bar(barSteps) {}

  std::vector<Written> run() {
    auto out = group();
    // group() stops at a ")" without consuming it, so tokens left over at the top level mean that
    // no "(" was open.
    if (m_pos != m_tokens.size()) throw NotationError("unmatched \")\"");
    return out;
  }

 private:
  // Notes are laid out relative to the group; repeats shift copies along.
  std::vector<Written> group() {
    std::vector<Written> out;
    while (m_pos < m_tokens.size()) {
      const std::string& t = m_tokens[m_pos];
      if (t == ")") return out;
      ++m_pos;
      if (t == "|") {
        // A bar line takes no time and is only a check, skipped when the bar length is 0. Inside a
        // repeated group it is checked on the first pass alone.
        if (m_bar > 0 && m_step % m_bar != 0)
          throw NotationError("bar line at step " + std::to_string(m_step) + ", not on a bar of " +
                              std::to_string(m_bar));
        continue;
      }
      if (t == "(") {
        int begin = m_step;
        auto inner = group();
        // Running out of tokens is the other way group() ends, so here the ")" was missing.
        if (m_pos >= m_tokens.size()) throw NotationError("unclosed \"(\"");
        ++m_pos;
        int times = 1;
        if (m_pos < m_tokens.size() && m_tokens[m_pos].starts_with('*')) {
          times = parseCount(m_tokens[m_pos].substr(1), m_tokens[m_pos]);
          ++m_pos;
        }
        // The inner notes already carry steps counted from the start of the melody, so copy k
        // moves by k times the length. "(c4:2 e4)*3" begun at step 8 has length 4, puts notes at
        // 8, 10, 12, 14, 16 and 18, and leaves the next note at 20.
        int len = m_step - begin;
        for (int k = 0; k < times; ++k)
          for (Written w : inner) {
            w.step += k * len;
            out.push_back(w);
          }
        m_step = begin + len * times;
        continue;
      }
      out.push_back(note(t));
    }
    return out;
  }

  // "c4+e4:8" gives one entry with midi 60 and 64 that lasts 8 steps, and later notes without a
  // length last 8 too. A rest "r" has no midi numbers but still moves the step on.
  Written note(const std::string& token) {
    std::string body = token;
    if (auto colon = token.find(':'); colon != std::string::npos) {
      m_len = parseCount(token.substr(colon + 1), token);
      body = token.substr(0, colon);
    }
    Written w{m_step, m_len, {}};
    if (body != "r") {
      std::stringstream parts(body);
      for (std::string name; std::getline(parts, name, '+');) w.midi.push_back(noteToMidi(name));
    }
    m_step += m_len;
    return w;
  }

  std::vector<std::string> m_tokens;
  size_t m_pos = 0;
  int m_bar;
  int m_step = 0;
  // The length of notes before the first ":" in the text.
  int m_len = 4;
};

// Intervals are semitones above the root; the empty name is the plain major chord.
const std::map<std::string, std::vector<int>>& qualities() {
  static const std::map<std::string, std::vector<int>> q{
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},     {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},       {"dim7", {0, 3, 6, 9}},   {"aug", {0, 4, 8}},
      {"sus2", {0, 2, 7}},     {"sus4", {0, 5, 7}},      {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},
      {"add9", {0, 4, 7, 14}}, {"m7b5", {0, 3, 6, 10}},
  };
  return q;
}

}  // namespace

int noteToMidi(const std::string& name) {
  if (name.size() < 2) throw NotationError("bad note \"" + name + "\"");
  int pc = pitchClass(name[0]);
  size_t i = 1;
  if (name[i] == '#') {
    ++pc;
    ++i;
  } else if (name[i] == 'b' && i + 1 < name.size()) {
    // A "b" counts as a flat only after the letter and with more text behind it. "bb3" is 12 * 4 +
    // 10 = 58.
    --pc;
    ++i;
  }
  std::string octave = name.substr(i);
  bool negative = octave.starts_with('-');
  if (negative) octave = octave.substr(1);
  if (octave.empty() || octave.find_first_not_of("0123456789") != std::string::npos)
    throw NotationError("bad octave in \"" + name + "\"");
  int oct = std::stoi(octave) * (negative ? -1 : 1);
  // The class is not wrapped, so accidentals cross the octave correctly: "cb4" is 60 - 1 = 59, the
  // same as "b3".
  return 12 * (oct + 1) + pc;
}

std::vector<Written> parseMelody(const std::string& text, int barSteps) {
  return MelodyParser(tokenize(text), barSteps).run();
}

// Takes the latest end rather than the last entry's, and gives 0 for an empty melody.
int totalSteps(const std::vector<Written>& melody) {
  int end = 0;
  for (const auto& w : melody) end = std::max(end, w.step + w.steps);
  return end;
}

std::vector<Chord> parseChords(const std::string& text) {
  std::vector<Chord> out;
  int step = 0;
  for (const auto& token : tokenize(text)) {
    if (token == "|") continue;
    auto colon = token.find(':');
    if (colon == std::string::npos) throw NotationError("chord without length: \"" + token + "\"");
    std::string sym = token.substr(0, colon);
    // Chord roots must be upper case, unlike note letters in melodies.
    if (sym.empty() || !std::isupper(static_cast<unsigned char>(sym[0])))
      throw NotationError("bad chord \"" + token + "\"");
    Chord c;
    c.root = pitchClass(sym[0]);
    size_t i = 1;
    if (i < sym.size() && (sym[i] == '#' || sym[i] == 'b')) c.root += sym[i++] == '#' ? 1 : -1;
    // Wraps roots pushed over the edge: Cb goes from -1 to 11 and B# from 12 to 0.
    c.root = (c.root + 12) % 12;
    // What follows the root and accidental must match a name in full: "Bbm7" is root 10 with "m7".
    auto q = qualities().find(sym.substr(i));
    if (q == qualities().end()) throw NotationError("unknown chord quality in \"" + token + "\"");
    c.intervals = q->second;
    c.step = step;
    // Chords follow one another without gaps, and each must give its own length; none is carried
    // over as in melodies.
    c.steps = parseCount(token.substr(colon + 1), token);
    step += c.steps;
    out.push_back(c);
  }
  return out;
}

// One strength per step, with spaces and bar lines taking no step: "x..o|g" gives 1, 0, 0, 0.55,
// 0.3.
std::vector<double> parseHits(const std::string& text) {
  std::vector<double> out;
  for (char c : text) {
    switch (c) {
      case 'x': out.push_back(1.0); break;
      case 'o': out.push_back(0.55); break;
      case 'g': out.push_back(0.3); break;
      case '.': out.push_back(0.0); break;
      case ' ':
      case '|': break;
      default: throw NotationError(std::string("bad hit \"") + c + "\"");
    }
  }
  return out;
}

}  // namespace soundgen
