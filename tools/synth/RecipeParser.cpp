/*
 * Turns recipe text into a Recipe in one pass from top to bottom, stopping at the first mistake
 * with a RecipeError. Parser::Run strips comments, cuts a line into words and gives them to
 * Directive; the first directive settles whether the recipe is a sound or a song, and later lines
 * go to the handlers for that kind. The handlers check their key=value words and store the results
 * in the shared recipe_, which Number also reads back to turn beats into seconds. Order matters in
 * a song: the header fixes tempo and grid first, and instruments and patterns must precede a track
 * that names them, because Track expands them into timed notes at once.
 */
#include "RecipeParser.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "DrumKit.h"
#include "Notes.h"
#include "RecipeError.h"

namespace synth {
namespace {

// Keeps empty parts, so that callers can refuse them: "a,,b" gives three parts. An empty text
// gives no parts at all.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) out.push_back(part);
  // getline reports no empty part after a final separator, so it is added by hand: "600>" gives
  // "600" and "", not just "600".
  if (!text.empty() && text.back() == sep) out.emplace_back();
  return out;
}

// Cuts at whitespace of any kind and length, so indentation does not matter and a carriage return
// at the end of a line is dropped.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Holds the state of one parse and is good for a single Run, which moves the finished recipe out.
class Parser {
 public:
  Recipe Run(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string raw;
    while (std::getline(in, raw)) {
      // Counted before anything can be skipped, so blank and comment lines keep the numbers in
      // error messages true.
      ++line_;
      // A comment starts with a '#' at the start of a word, so "C#5" is a note.
      for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
          raw.erase(i);
          break;
        }
      }
      std::vector<std::string> words = Words(raw);
      if (words.empty()) continue;
      Directive(words);
    }
    Finish();
    return std::move(recipe_);
  }

 private:
  // Being noreturn, it lets callers use a value straight after the check that guards it, as with
  // `if (!wave) Fail(...)` followed by `*wave`.
  [[noreturn]] void Fail(const std::string& message) const { throw RecipeError(line_, message); }

  // ---- values
  double Number(const std::string& key, const std::string& text) const {
    // Reads a finite number with an optional unit: "80ms" is 0.08, "-6db" is a factor of about
    // 0.5, and "2b" at tempo 120 is 2 * 60 / 120 = 1 second.
    std::string body = text;
    double unit = 1.0;
    auto ends = [&](const char* suffix) {
      const std::string s(suffix);
      // The text must be longer than the suffix, so a bare "ms" is left whole and then refused as
      // a number.
      if (body.size() > s.size() && body.compare(body.size() - s.size(), s.size(), s) == 0) {
        body.resize(body.size() - s.size());
        return true;
      }
      return false;
    };
    bool db = false;
    bool beats = false;
    if (ends("ms")) {
      unit = 0.001;
    } else if (ends("db")) {
      // "db" has to be tried before "b", which would otherwise match its last letter and leave
      // "6d" behind.
      db = true;
    } else if (ends("b")) {
      beats = true;
    }
    char* end = nullptr;
    const double v = std::strtod(body.c_str(), &end);
    // The whole body must be used up, which catches "12x"; the finite check refuses "inf", "nan"
    // and values too large for a double.
    if (body.empty() || end == nullptr || *end != '\0' || !std::isfinite(v)) {
      Fail("'" + text + "' is not a number for " + key);
    }
    if (db) return std::pow(10.0, v / 20.0);
    if (beats) {
      if (!recipe_.isSong) Fail("beats ('b') are only for music, in " + key);
      // Uses the tempo read so far, so on the song line tempo= has to come before any value given
      // in beats.
      return v * 60.0 / recipe_.song.tempo;
    }
    return v * unit;
  }
  double NonNegative(const std::string& key, const std::string& text) const {
    // The sign is tested after the unit is applied, so gain=-6db passes: it is a positive factor
    // of about 0.5.
    const double v = Number(key, text);
    if (v < 0.0) Fail(key + " cannot be negative");
    return v;
  }
  double Frequency(const std::string& key, const std::string& text) const {
    // Note names are tried first; text that is not one is then read as a plain number in Hz.
    if (auto f = Notes::Frequency(text)) return *f;
    const double v = Number(key, text);
    if (v <= 0.0 || v > 22000.0) Fail(key + " must be above 0 and at most 22000 Hz");
    return v;
  }
  std::vector<double> Path(const std::string& key, const std::string& text, bool notes) const {
    // Reads points joined by '>', so "600>1200" gives {600, 1200} and a single value gives a path
    // of one point. With `notes` set, each point may be a note name and has to lie in the audible
    // range Frequency enforces.
    std::vector<double> out;
    for (const std::string& part : Split(text, '>'))
      out.push_back(notes ? Frequency(key, part) : NonNegative(key, part));
    if (out.empty()) Fail(key + " needs a value");
    return out;
  }
  std::pair<double, double> Pair(const std::string& key, const std::string& text) const {
    const auto parts = Split(text, ':');
    // Exactly two parts are needed. Signs are let through here, so a caller that needs a range
    // checks it afterwards, as trem does.
    if (parts.size() != 2) Fail(key + " takes two values as a:b");
    return {Number(key, parts[0]), Number(key, parts[1])};
  }
  static std::optional<LayerParams::Wave> WaveOf(const std::string& name) {
    using W = LayerParams::Wave;
    static const std::map<std::string, W> kWaves = {
        {"sine", W::Sine},   {"square", W::Square}, {"triangle", W::Triangle}, {"saw", W::Saw},
        {"pluck", W::Pluck}, {"noise", W::Noise},   {"crackle", W::Crackle}};
    auto it = kWaves.find(name);
    // An unknown name is no error here, because callers word their own message; in a sound, the
    // name is the directive itself.
    if (it == kWaves.end()) return std::nullopt;
    return it->second;
  }

  // Splits key=value; the key comes back lower-case as written.
  std::pair<std::string, std::string> KeyValue(const std::string& word) const {
    // Cuts at the first '='. An empty key or value is refused, so the key readers never see an
    // empty value.
    const auto eq = word.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == word.size()) Fail("expected key=value, found '" + word + "'");
    return {word.substr(0, eq), word.substr(eq + 1)};
  }

  // A layer key; false when the key is not one.
  bool LayerKey(LayerParams& l, const std::string& key, const std::string& v, bool relativePitch) {
    if (key == "freq") {
      // With relativePitch the points are factors of the played note, so freq=2 sounds an octave
      // above it. Otherwise they are in Hz or note names.
      l.freqs = relativePitch ? Path(key, v, false) : Path(key, v, true);
      for (double f : l.freqs) {
        // Needed for the relative case above all: Path takes factors through NonNegative, which
        // lets 0 pass.
        if (f <= 0.0) Fail("freq must be above 0");
      }
    } else if (key == "glide") {
      l.glide = NonNegative(key, v);
    } else if (key == "curve") {
      if (v != "exp" && v != "lin") Fail("curve is exp or lin");
      l.expGlide = v == "exp";
    } else if (key == "at") {
      l.at = NonNegative(key, v);
    } else if (key == "dur") {
      l.dur = NonNegative(key, v);
    } else if (key == "attack") {
      l.attack = NonNegative(key, v);
    } else if (key == "decay") {
      l.decay = NonNegative(key, v);
    } else if (key == "sustain") {
      l.sustain = NonNegative(key, v);
      if (l.sustain > 1.0) Fail("sustain is a level from 0 to 1");
    } else if (key == "release") {
      l.release = NonNegative(key, v);
    } else if (key == "gain") {
      l.gain = NonNegative(key, v);
    } else if (key == "lp") {
      l.lp = Path(key, v, false);
    } else if (key == "hp") {
      l.hp = Path(key, v, false);
    } else if (key == "bp") {
      l.bp = Path(key, v, false);
    } else if (key == "q") {
      l.q = NonNegative(key, v);
    } else if (key == "bpq") {
      l.bpQ = NonNegative(key, v);
    } else if (key == "vib") {
      std::tie(l.vibRate, l.vibDepth) = Pair(key, v);
    } else if (key == "trem") {
      std::tie(l.tremRate, l.tremDepth) = Pair(key, v);
      if (l.tremDepth < 0.0 || l.tremDepth > 1.0) Fail("trem depth is from 0 to 1");
    } else if (key == "fm") {
      std::tie(l.fmRatio, l.fmIndex) = Pair(key, v);
    } else if (key == "jitter") {
      std::tie(l.jitterRate, l.jitterDepth) = Pair(key, v);
    } else if (key == "pw") {
      l.pw = Number(key, v);
      if (l.pw <= 0.0 || l.pw >= 1.0) Fail("pw is between 0 and 1");
    } else if (key == "drive") {
      l.drive = NonNegative(key, v);
    } else if (key == "density") {
      l.density = NonNegative(key, v);
    } else if (key == "ring") {
      l.ring = NonNegative(key, v);
    } else if (key == "bright") {
      l.bright = NonNegative(key, v);
    } else if (key == "ratio") {
      l.ratio = NonNegative(key, v);
    } else if (key == "detune") {
      l.detune = Number(key, v);
    } else if (key == "seed") {
      l.seed = static_cast<std::uint64_t>(NonNegative(key, v));
    } else {
      // Leaves the error to ReadLayer, which knows what kind of line the key stood on.
      return false;
    }
    return true;
  }

  // Shared by the sound, song and master lines. A key given again overwrites the earlier value, so
  // a later master line wins; false means the key is not one of these.
  bool MasterKey(MasterParams& m, const std::string& key, const std::string& v) {
    if (key == "peak") {
      m.peakDb = Number(key, v);
      // The value stays in dB and is written without a unit: "-3db" would turn into the factor
      // 0.71 and fail this range.
      if (m.peakDb > -0.5 || m.peakDb < -30.0) Fail("peak is in dB, from -30 to -0.5");
    } else if (key == "lp") {
      m.lp = NonNegative(key, v);
    } else if (key == "hp") {
      m.hp = NonNegative(key, v);
    } else if (key == "delay") {
      const auto parts = Split(v, ':');
      if (parts.size() != 3) Fail("delay takes time:feedback:mix");
      m.delayTime = NonNegative(key, parts[0]);
      m.delayFeedback = NonNegative(key, parts[1]);
      m.delayMix = NonNegative(key, parts[2]);
      // Feedback must stay below 1 for the echoes to die away; Synthesizer::SoundLength also
      // divides by its logarithm, which would be zero at 1.
      if (m.delayFeedback >= 0.95) Fail("delay feedback must stay below 0.95");
    } else if (key == "delaytone") {
      m.delayTone = NonNegative(key, v);
    } else {
      return false;
    }
    return true;
  }

  // Applies the words from index `from` on to `l`, over whatever the caller has already put there.
  // `what` is used only in messages.
  void ReadLayer(LayerParams& l, const std::vector<std::string>& words, std::size_t from, bool relativePitch,
                 const char* what) {
    for (std::size_t i = from; i < words.size(); ++i) {
      auto [key, value] = KeyValue(words[i]);
      if (!LayerKey(l, key, value, relativePitch)) Fail("unknown key '" + key + "' for " + what);
    }
    // Checked once the whole line is read, since either the envelope stages or a positive dur may
    // give the layer its time.
    if (l.attack + l.decay + l.release <= 0.0 && l.dur <= 0.0) Fail(std::string(what) + " has no length");
  }

  // ---- directives
  void Directive(const std::vector<std::string>& w) {
    const std::string& d = w[0];
    // Only the first directive gets in here, so the kind is fixed before any other line is read.
    if (!kind_) {
      if (d == "sound") {
        kind_ = Kind::Sound;
        recipe_.isSong = false;
        for (std::size_t i = 1; i < w.size(); ++i) {
          auto [key, value] = KeyValue(w[i]);
          if (key == "length") {
            recipe_.sound.length = NonNegative(key, value);
            if (recipe_.sound.length < 0.01 || recipe_.sound.length > 10.0) Fail("length is from 0.01 to 10 s");
          } else if (!MasterKey(recipe_.sound.master, key, value)) {
            Fail("unknown key '" + key + "' for sound");
          }
        }
        return;
      }
      if (d == "song") {
        kind_ = Kind::Song;
        // Set before SongHeader runs, because Number refuses beats until the recipe is known to be
        // a song.
        recipe_.isSong = true;
        SongHeader(w);
        return;
      }
      Fail("a recipe starts with 'sound' or 'song', not '" + d + "'");
    }
    if (d == "sound" || d == "song") Fail("'" + d + "' again: one recipe a file");
    if (d == "master") {
      // Either kind of recipe may have master lines, so they are handled before the two kinds part
      // ways.
      MasterParams& m = recipe_.isSong ? recipe_.song.master : recipe_.sound.master;
      for (std::size_t i = 1; i < w.size(); ++i) {
        auto [key, value] = KeyValue(w[i]);
        if (!MasterKey(m, key, value)) Fail("unknown key '" + key + "' for master");
      }
      return;
    }
    if (*kind_ == Kind::Sound) {
      SoundDirective(w);
    } else {
      SongDirective(w);
    }
  }

  // Adds layers to the sound: one for a wave directive, or one per sounding note for a `notes`
  // line.
  void SoundDirective(const std::vector<std::string>& w) {
    const std::string& d = w[0];
    if (d == "notes") {
      if (w.size() < 2) Fail("notes needs a wave");
      auto wave = WaveOf(w[1]);
      if (!wave) Fail("unknown wave '" + w[1] + "'");
      LayerParams base;
      base.wave = *wave;
      std::vector<std::string> seq;
      double step = -1.0;
      // Collects the words meant for the layer, keeping the first two in place so that ReadLayer
      // can start at index 2. It would refuse seq and step as unknown keys.
      std::vector<std::string> rest = {w[0], w[1]};
      for (std::size_t i = 2; i < w.size(); ++i) {
        auto [key, value] = KeyValue(w[i]);
        if (key == "seq") {
          seq = Split(value, ',');
        } else if (key == "step") {
          step = NonNegative(key, value);
        } else {
          rest.push_back(w[i]);
        }
      }
      if (seq.empty()) Fail("notes needs seq=");
      if (step <= 0.0) Fail("notes needs step= above 0");
      ReadLayer(base, rest, 2, false, "notes");
      for (std::size_t k = 0; k < seq.size(); ++k) {
        // A rest adds no layer, but k still moves on: seq=C5,.,E5 with step=0.1 puts the notes at
        // 0 and 0.2 seconds after the line's own `at`.
        if (seq[k] == ".") continue;
        LayerParams l = base;
        // Replaces any freq= from the line. An entry may itself glide, as in seq=C5>E5,G5, while
        // an empty entry is refused by Path.
        l.freqs = Path("seq", seq[k], true);
        l.at = base.at + step * static_cast<double>(k);
        // Gives each note its own seed, worked out from the line's: seed=3 yields 303, 304, 305
        // and so on.
        l.seed = base.seed * 101 + k;
        recipe_.sound.layers.push_back(l);
      }
      return;
    }
    auto wave = WaveOf(d);
    if (!wave) Fail("unknown directive '" + d + "'");
    LayerParams l;
    l.wave = *wave;
    // A default that differs from layer to layer, set before ReadLayer so that a seed= on the line
    // replaces it.
    l.seed = recipe_.sound.layers.size() + 1;
    ReadLayer(l, w, 1, false, d.c_str());
    recipe_.sound.layers.push_back(l);
  }

  // Sets the tempo and the grid, which no later directive can change; Pattern and Track check
  // their lengths against them.
  void SongHeader(const std::vector<std::string>& w) {
    SongRecipe& s = recipe_.song;
    for (std::size_t i = 1; i < w.size(); ++i) {
      auto [key, value] = KeyValue(w[i]);
      if (key == "tempo") {
        s.tempo = Number(key, value);
        if (s.tempo < 30.0 || s.tempo > 300.0) Fail("tempo is from 30 to 300 beats a minute");
      } else if (key == "steps") {
        s.stepsPerBar = static_cast<int>(Number(key, value));
        if (s.stepsPerBar < 1 || s.stepsPerBar > 64 || s.stepsPerBar != Number(key, value)) {
          Fail("steps is a whole number of steps a bar, 1 to 64");
        }
      } else if (key == "bars") {
        s.bars = static_cast<int>(Number(key, value));
        if (s.bars < 1 || s.bars > 512 || s.bars != Number(key, value)) Fail("bars is a whole number, 1 to 512");
      } else if (!MasterKey(s.master, key, value)) {
        Fail("unknown key '" + key + "' for song");
      }
    }
  }

  void SongDirective(const std::vector<std::string>& w) {
    SongRecipe& s = recipe_.song;
    const std::string& d = w[0];
    if (d == "inst") {
      if (w.size() < 3) Fail("inst needs a name and a wave");
      auto wave = WaveOf(w[2]);
      if (!wave) Fail("unknown wave '" + w[2] + "'");
      // Several inst lines with one name add layers to the same instrument, but a name taken by a
      // drum is refused. Testing count first keeps isDrum[] from inserting an entry.
      if (s.isDrum.count(w[1]) != 0 && s.isDrum[w[1]]) Fail("'" + w[1] + "' is a drum already");
      LayerParams l;
      l.wave = *wave;
      // One point at factor 1 plays the note at its own pitch; MixSong passes the note's frequency
      // as the scale. A freq= on the line replaces it.
      l.freqs = {1.0};
      l.seed = s.instruments[w[1]].size() + 1 + 97 * s.instruments.size();
      ReadLayer(l, w, 3, true, "inst");
      s.instruments[w[1]].push_back(l);
      s.isDrum[w[1]] = false;
      return;
    }
    if (d == "drum") {
      if (w.size() < 3) Fail("drum needs a name and a kind");
      // Unlike inst, a drum is made whole by one line, so its name must be new to drums and
      // instruments alike.
      if (s.instruments.count(w[1]) != 0) Fail("'" + w[1] + "' is defined already");
      double tone = 1.0, decay = 1.0, gain = 1.0;
      for (std::size_t i = 3; i < w.size(); ++i) {
        auto [key, value] = KeyValue(w[i]);
        if (key == "tone") {
          tone = NonNegative(key, value);
        } else if (key == "decay") {
          decay = NonNegative(key, value);
        } else if (key == "gain") {
          gain = NonNegative(key, value);
        } else {
          Fail("unknown key '" + key + "' for drum");
        }
      }
      // The last argument rises with the number of instruments defined so far, so two drums of the
      // same kind are made with different numbers.
      auto layers = DrumKit::Make(w[2], tone, decay, s.instruments.size() + 1);
      if (!layers) Fail("unknown drum '" + w[2] + "'");
      // Scales the layers' own gains instead of setting them, so the balance between them is kept.
      for (LayerParams& l : *layers) l.gain *= gain;
      s.instruments[w[1]] = *layers;
      s.isDrum[w[1]] = true;
      return;
    }
    if (d == "pat" || d == "track") {
      // "pat name: tokens" and "track instrument: patterns"; the colon may
      // stick to the name or stand alone.
      std::vector<std::string> rest(w.begin() + 1, w.end());
      if (rest.empty()) Fail(d + " needs a name");
      std::string name = rest[0];
      rest.erase(rest.begin());
      // Accepts "verse: C5" and "verse : C5". In "verse:C5" the colon does not end the word, so
      // that form is refused.
      if (!name.empty() && name.back() == ':') {
        name.pop_back();
      } else if (!rest.empty() && rest[0] == ":") {
        rest.erase(rest.begin());
      } else {
        Fail(d + " " + name + " needs a ':' after its name");
      }
      if (name.empty()) Fail(d + " needs a name");
      if (d == "pat") {
        Pattern(name, rest);
      } else {
        Track(name, rest);
      }
      return;
    }
    Fail("unknown directive '" + d + "' in a song");
  }

  // Checks only the bar lengths and keeps the steps as text. What a token means depends on whether
  // a drum or a melodic instrument plays it, which is known only in Track.
  void Pattern(const std::string& name, const std::vector<std::string>& tokens) {
    if (patterns_.count(name) != 0) Fail("pattern '" + name + "' is defined twice");
    std::vector<std::string> steps;
    int sinceBar = 0;
    bool barred = false;
    auto checkBar = [&] {
      // A bar is counted up to each '|', so a leading '|' fails with 0 steps, while one at the
      // very end is allowed.
      if (sinceBar != recipe_.song.stepsPerBar) {
        Fail("a bar of pattern '" + name + "' has " + std::to_string(sinceBar) + " steps, not " +
             std::to_string(recipe_.song.stepsPerBar));
      }
      sinceBar = 0;
    };
    for (const std::string& t : tokens) {
      if (t == "|") {
        barred = true;
        checkBar();
        continue;
      }
      steps.push_back(t);
      ++sinceBar;
    }
    // With bars marked, the last one (after the last '|') is checked too.
    if (barred && sinceBar > 0) checkBar();
    if (steps.empty()) Fail("pattern '" + name + "' is empty");
    // Catches patterns written without any '|': with 8 steps a bar, 16 steps pass and 12 do not.
    if (steps.size() % static_cast<std::size_t>(recipe_.song.stepsPerBar) != 0) {
      Fail("pattern '" + name + "' is " + std::to_string(steps.size()) + " steps: not a whole number of bars of " +
           std::to_string(recipe_.song.stepsPerBar));
    }
    patterns_[name] = {steps, line_};
  }

  // Joins the named patterns into one run of steps, repeats it to fill the song, and turns the
  // tokens into notes with a start and a length.
  void Track(const std::string& instrument, const std::vector<std::string>& names) {
    SongRecipe& s = recipe_.song;
    if (s.instruments.count(instrument) == 0) Fail("no instrument '" + instrument + "' for the track");
    const bool drum = s.isDrum[instrument];
    std::vector<std::string> steps;
    for (const std::string& word : names) {
      std::string name = word;
      int times = 1;
      if (auto star = word.find('*'); star != std::string::npos) {
        name = word.substr(0, star);
        const double n = Number("a repeat", word.substr(star + 1));
        // Tested while still a double, so the cast below is always in range and a repeat such as
        // 1.5 is refused.
        if (n < 1.0 || n > 256.0 || n != std::floor(n)) Fail("a repeat is a whole number from 1 to 256");
        times = static_cast<int>(n);
      }
      auto it = patterns_.find(name);
      if (it == patterns_.end()) Fail("no pattern '" + name + "' (patterns come before the tracks that use them)");
      for (int k = 0; k < times; ++k) steps.insert(steps.end(), it->second.steps.begin(), it->second.steps.end());
    }
    if (steps.empty()) Fail("the track plays no patterns");
    const auto total = static_cast<std::size_t>(s.TotalSteps());
    // With 8 steps and 16 bars the total is 128: a track of 32 steps plays four times, while one
    // of 48 is refused.
    if (steps.size() > total || total % steps.size() != 0) {
      Fail("the track is " + std::to_string(steps.size()) + " steps; the song is " + std::to_string(total) +
           ", which must be a whole number of times the track");
    }
    SongRecipe::Track track;
    track.instrument = instrument;
    for (std::size_t rep = 0; rep < total / steps.size(); ++rep) {
      const int base = static_cast<int>(rep * steps.size());
      // Holds indexes, not pointers, because track.notes may move as it grows. It starts empty in
      // each repetition, so a '-' at the very start of the track holds nothing, though one that
      // opens a later pattern prolongs the note before it.
      std::vector<std::size_t> open;  // notes the next '-' holds
      for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string& t = steps[i];
        const int step = base + static_cast<int>(i);
        if (t == "-") {
          // "C5 - -" ends as one note of 3 steps, and a chord grows as a whole. After a rest or a
          // drum hit `open` is empty, so '-' then adds nothing.
          for (std::size_t n : open) ++track.notes[n].steps;
          continue;
        }
        open.clear();
        if (t == ".") continue;
        if (drum) {
          double gain = 0.0;
          if (t == "x") gain = 1.0;
          if (t == "X") gain = 1.35;
          if (t == "o") gain = 0.55;
          // No hit has a gain of 0, so 0 here means that the token matched none of them.
          if (gain == 0.0) Fail("a drum step is x, X, o, '.' or '-', not '" + t + "'");
          // The pitch of 1.0 is a filler: MixSong ignores pitch and length for drums.
          track.notes.push_back({step, 1, 1.0, gain});
          continue;
        }
        std::string body = t;
        double gain = 1.0;
        if (!body.empty() && body.back() == '!') {
          // The mark ends the whole token and so applies to every note of a chord: "C4+E4!" plays
          // both at 1.3.
          gain = 1.3;
          body.pop_back();
        } else if (!body.empty() && body.back() == '~') {
          gain = 0.6;
          body.pop_back();
        }
        for (const std::string& note : Split(body, '+')) {
          auto f = Notes::Frequency(note);
          if (!f) Fail("'" + t + "' is not a note, '-' or '.'");
          // Taken before the push, the size is the index the new note is about to get.
          open.push_back(track.notes.size());
          track.notes.push_back({step, 1, *f, gain});
        }
      }
    }
    s.tracks.push_back(std::move(track));
  }

  void Finish() {
    if (!kind_) throw RecipeError(0, "the recipe is empty");
    if (*kind_ == Kind::Sound) {
      if (recipe_.sound.layers.empty()) throw RecipeError(0, "the sound has no layers");
    } else if (recipe_.song.tracks.empty()) {
      throw RecipeError(0, "the song has no tracks");
    }
  }

  enum class Kind { Sound, Song };
  struct Pat {
    std::vector<std::string> steps;
    int line = 0;
  };

  Recipe recipe_;
  // Empty until the first directive is read, which is also how Finish recognises a recipe with no
  // directives.
  std::optional<Kind> kind_;
  // Needed only while parsing: Track copies the steps it uses, so patterns do not reach the
  // Recipe.
  std::map<std::string, Pat> patterns_;
  int line_ = 0;
};

}  // namespace

// A fresh Parser for each call, so no state passes from one recipe to the next.
Recipe RecipeParser::Parse(std::string_view text) { return Parser().Run(text); }

}  // namespace synth
