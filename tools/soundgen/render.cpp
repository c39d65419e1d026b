#include "render.h"

#include <algorithm>
#include <cmath>

#include "loudness.h"
#include "recipe.h"

namespace soundgen {
namespace {

constexpr double kMaxPeak = 0.98;

void addEcho(std::vector<float>& out, const std::vector<float>& send, const Echo& e, bool circular) {
  const auto d = static_cast<size_t>(std::lround(e.time * kRate));
  const size_t n = send.size();
  if (d == 0 || n == 0) return;
  // On a circle the echo feeds itself round and round; a few passes settle it
  // to the steady state a listener hears after the first repeat.
  std::vector<double> line(n, 0.0);
  int passes = circular ? 1 + static_cast<int>(std::ceil(std::log(1e-5) / std::log(std::max(e.feedback, 1e-3)) *
                                                          d / static_cast<double>(n)))
                        : 1;
  for (int p = 0; p < passes; ++p)
    for (size_t i = 0; i < n; ++i) {
      if (!circular && i < d) continue;
      size_t j = (i + n - d % n) % n;
      line[i] = send[j] + e.feedback * line[j];
    }
  for (size_t i = 0; i < n; ++i) out[i] += static_cast<float>(line[i] * e.level);
}

double echoTail(const Echo& e) {
  if (e.level <= 0) return 0;
  return e.time * (1 + std::ceil(std::log(1e-4) / std::log(std::max(e.feedback, 1e-3))));
}

}  // namespace

// Rounded as the runtime rounds a start offset to frames (SoundData::msToFrames),
// so the game's first frame, and the frame every repeat returns to, is the
// sound's own first frame and never the last one of the silence before it.
size_t leadInSamples(double offsetMs) { return static_cast<size_t>(std::llround(offsetMs * kRate / 1000.0)); }

std::vector<float> render(const Recipe& r) {
  size_t length = 0;
  if (r.loop) {
    length = static_cast<size_t>(std::lround(r.lengthS * kRate));
  } else {
    double end = 0;
    for (const auto& n : r.notes)
      for (const auto& l : r.instruments[n.instrument]) end = std::max(end, n.time + layerLength(l, n.gate));
    length = static_cast<size_t>(std::ceil((end + echoTail(r.echo)) * kRate));
  }
  std::vector<float> dry(length, 0.f), send(length, 0.f);

  uint32_t seed = 0;
  for (const auto& n : r.notes) {
    auto note = renderNote(r.instruments[n.instrument], n.hz, n.gate, n.velocity, seed++);
    auto at = static_cast<size_t>(std::lround(n.time * kRate));
    for (size_t i = 0; i < note.size(); ++i) {
      size_t k = at + i;
      if (r.loop) k %= length;
      else if (k >= length) break;
      dry[k] += note[i];
      if (n.echo > 0) send[k] += static_cast<float>(note[i] * n.echo);
    }
  }
  if (r.echo.level > 0) addEcho(dry, send, r.echo, r.loop);
  if (!r.loop) {
    // The echo's last whisper is faded out so even it ends on silence.
    size_t fade = std::min<size_t>(length, kRate / 100);
    for (size_t i = 0; i < fade; ++i) dry[length - 1 - i] *= static_cast<float>(i) / fade;
  }

  float peak = 0;
  for (float v : dry) peak = std::max(peak, std::abs(v));
  float scale = peak > 0 ? static_cast<float>(r.peak) / peak : 0.f;
  if (r.loudness && peak > 0) {
    const double heard = r.loop ? loopLoudness(dry, r.volume) : momentaryLoudness(dry, r.volume);
    scale = static_cast<float>(std::pow(10.0, (*r.loudness - heard) / 20));
    // Room for the 16-bit file and for the game's gain on top of it.
    const double ceiling = std::min(1.0, 1.0 / std::max(r.volume, 1e-9)) * kMaxPeak;
    if (peak * scale > ceiling) {
      const double most = *r.loudness - 20 * std::log10(peak * scale / ceiling);
      throw RecipeError(r.asset + ": loudness " + std::to_string(*r.loudness) + " LUFS would clip at volume " +
                        std::to_string(r.volume) + "; it reaches at most " + std::to_string(most));
    }
  }

  std::vector<float> out(leadInSamples(r.offsetMs), 0.f);
  out.reserve(out.size() + length);
  for (float v : dry) out.push_back(v * scale);
  return out;
}

}  // namespace soundgen
