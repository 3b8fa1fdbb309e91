/*
 * Fills parametrised SVG parts with values, renders composed drawings to PNG files and skips those
 * whose source is unchanged. PartBook reads the parts; its fill works out each placeholder through
 * evaluate and then expands nested parts, which calls fill again one level deeper. Colours stay as
 * palette references until render or renderAll applies the palette. renderAll reads the stamps
 * before its parallel loop and changes and saves them only after it, so the workers share them
 * read-only.
 */
#include "Kit.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

namespace bake::kit {

namespace {

// Recursive descent over: sum := product (('+'|'-') product)*, product := unary (('*'|'/') unary)*,
// unary := '-' unary | atom, atom := number | name | name '(' sum (',' sum)* ')' | '(' sum ')'.
class Parser {
public:
    // Both arguments are kept by reference, so they must outlive the parser; evaluate builds and
    // runs it within one expression.
    Parser(const std::string& text, const Vars& vars) : s_(text), vars_(vars) {}

    // Text left over after a complete sum is a fault: "2 3" parses the 2 and then reports
    // "unexpected '3'". The caller's error string is written only on failure.
    std::optional<double> run(std::string& error) {
        const auto v = sum();
        skip();
        if (v && pos_ != s_.size()) fail(fmt::format("unexpected '{}'", s_.substr(pos_)));
        if (!error_.empty()) {
            error = error_;
            return std::nullopt;
        }
        return v;
    }

private:
    void skip() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    // Blanks are skipped even when the character does not match, so a failed eat can still move
    // pos_ up to the next visible character. Nothing else is consumed.
    bool eat(char c) {
        skip();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // The first reason wins. It comes from the spot where parsing broke, and callers further out
    // cannot replace it with a vaguer one.
    std::optional<double> fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
        return std::nullopt;
    }

    // Folding each product into v as it is read makes the operators group from the left: 7-2-1
    // goes 7, 5, 4 and not 7-(2-1) = 6.
    std::optional<double> sum() {
        auto v = product();
        while (v) {
            if (eat('+')) {
                const auto r = product();
                if (!r) return r;
                *v += *r;
            } else if (eat('-')) {
                const auto r = product();
                if (!r) return r;
                *v -= *r;
            } else {
                break;
            }
        }
        return v;
    }
    std::optional<double> product() {
        auto v = unary();
        while (v) {
            if (eat('*')) {
                const auto r = unary();
                if (!r) return r;
                *v *= *r;
            } else if (eat('/')) {
                const auto r = unary();
                if (!r) return r;
                // Caught here because a floating-point division by zero would yield an infinity or
                // NaN instead of stopping, and that would end up as text in the SVG.
                if (*r == 0) return fail("division by zero");
                *v /= *r;
            } else {
                break;
            }
        }
        return v;
    }
    // Calls itself, so signs may pile up: --3 is 3. The sign binds tighter than * and /, so -2*3
    // is (-2)*3.
    std::optional<double> unary() {
        if (eat('-')) {
            const auto v = unary();
            return v ? std::optional(-*v) : v;
        }
        return atom();
    }
    std::optional<double> atom() {
        skip();
        if (pos_ >= s_.size()) return fail("the expression ends too soon");
        if (eat('(')) {
            const auto v = sum();
            // The closing bracket is looked for only when the inner sum succeeded.
            if (v && !eat(')')) return fail("missing ')'");
            return v;
        }
        const char c = s_[pos_];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            std::size_t used = 0;
            const double v = std::stod(s_.substr(pos_), &used);
            pos_ += used;
            return v;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            const std::size_t start = pos_;
            while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_')) ++pos_;
            const std::string name = s_.substr(start, pos_ - start);
            // An opening bracket after a name makes it a call, even if a variable has the same
            // name; blanks between the two are allowed.
            if (eat('(')) return call(name);
            // Only numeric variables count here. A text variable used in arithmetic, such as a
            // colour in fill+1, is reported as an unknown value.
            if (const auto it = vars_.numbers.find(name); it != vars_.numbers.end()) return it->second;
            return fail(fmt::format("unknown value '{}'", name));
        }
        return fail(fmt::format("unexpected '{}'", s_.substr(pos_)));
    }
    std::optional<double> call(const std::string& name) {
        std::vector<double> args;
        // An empty argument list is accepted at this point and turned down by the count check
        // below.
        if (!eat(')')) {
            do {
                const auto v = sum();
                if (!v) return v;
                args.push_back(*v);
            } while (eat(','));
            if (!eat(')')) return fail("missing ')'");
        }
        // Runs only after the name has matched, because of the && in the lines below. A wrong
        // count records its message and returns false, so control falls through the other names to
        // the error_ check.
        const auto want = [&](std::size_t n) -> bool {
            if (args.size() == n) return true;
            fail(fmt::format("{} takes {} value(s)", name, n));
            return false;
        };
        if (name == "min" && want(2)) return std::min(args[0], args[1]);
        if (name == "max" && want(2)) return std::max(args[0], args[1]);
        if (name == "abs" && want(1)) return std::abs(args[0]);
        // A map cell corner to its screen point: for (3, 1), px gives 32*4 = 128 and py gives
        // 16*(1-3) = -32.
        if (name == "px" && want(2)) return 32 * (args[0] + args[1]);
        if (name == "py" && want(2)) return 16 * (args[1] - args[0]);
        if (name == "lerp" && want(3)) return args[0] + (args[1] - args[0]) * args[2];
        // A known function with the wrong number of values has already left its message, so it
        // must not go on to be called unknown.
        if (!error_.empty()) return std::nullopt;
        return fail(fmt::format("unknown function '{}'", name));
    }

    const std::string& s_;
    const Vars& vars_;
    std::size_t pos_ = 0;
    std::string error_;
};

// Binary mode keeps the bytes as they are, so offsets and line counts refer to the file's own
// text.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int lineAt(const std::string& text, std::size_t pos) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

// The top-level <g id="..."> groups of a part file (those directly inside its <svg> root).
void readParts(const fs::path& file, std::map<std::string, Part>& parts, std::vector<std::string>& errors) {
    const std::string text = readText(file);
    // Only a group opened at depth 0 is a part. Groups inside it raise the depth, so that their
    // closing tags do not end the part early.
    int depth = 0;  // open <g> elements
    std::size_t pos = 0;
    std::string current;
    std::size_t bodyStart = 0;
    int openLine = 0;
    while ((pos = text.find('<', pos)) != std::string::npos) {
        // Comments are skipped whole, so tags inside them do not disturb the depth. One that is
        // never closed ends the scan.
        if (text.compare(pos, 4, "<!--") == 0) {
            const std::size_t end = text.find("-->", pos);
            pos = end == std::string::npos ? text.size() : end + 3;
            continue;
        }
        // The tag is taken to end at the first '>', so attribute values in part files must not
        // contain that character.
        const std::size_t close = text.find('>', pos);
        if (close == std::string::npos) break;
        const std::string tag = text.substr(pos, close - pos + 1);
        const bool opensGroup = tag.starts_with("<g ") || tag.starts_with("<g>") || tag.starts_with("<g\n");
        // A self-closed group has no closing tag; counting it would leave the depth one too high
        // for the rest of the file.
        if (opensGroup && tag[tag.size() - 2] != '/') {
            if (depth == 0) {
                // The leading blank keeps attributes that merely end in id from matching. The 5
                // added below is the length of the searched text: blank, i, d, equals sign and
                // quote.
                const std::size_t id = tag.find(" id=\"");
                openLine = lineAt(text, pos);
                if (id == std::string::npos) {
                    errors.push_back(fmt::format("{}:{}: a part needs an id", file.string(), openLine));
                    // An empty name makes the closing tag drop this group, while its depth is
                    // still tracked.
                    current.clear();
                } else {
                    current = tag.substr(id + 5, tag.find('"', id + 5) - id - 5);
                }
                bodyStart = close + 1;
            }
            ++depth;
        } else if (tag.starts_with("</g")) {
            if (--depth == 0 && !current.empty()) {
                Part part{text.substr(bodyStart, pos - bodyStart), file, openLine};
                // emplace keeps the first definition, so a duplicate is reported but does not
                // replace it.
                const auto [it, fresh] = parts.emplace(current, part);
                if (!fresh)
                    errors.push_back(fmt::format("{}:{}: part '{}' is also defined at {}:{}", file.string(), openLine,
                                                 current, it->second.file.string(), it->second.line));
            }
        }
        pos = close + 1;
    }
}

}  // namespace

std::optional<double> evaluate(const std::string& expr, const Vars& vars, std::string& error) {
    return Parser(expr, vars).run(error);
}

std::string number(double v) {
    // Without this, -0.004 would be formatted as "-0.00" and trimmed to "-0".
    if (std::abs(v) < 0.005) return "0";
    // The two fixed decimals guarantee a dot, which stops the trimming of zeros: 100 goes
    // "100.00", "100.", "100", and 1.5 becomes "1.5".
    std::string s = fmt::format("{:.2f}", v);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// A missing directory gives an empty book without a fault.
PartBook PartBook::load(const fs::path& dir, std::vector<std::string>& errors) {
    PartBook book;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return book;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".svg") book.files_.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes which of two duplicate parts is kept and which
    // one is reported.
    std::sort(book.files_.begin(), book.files_.end());
    for (const fs::path& f : book.files_) readParts(f, book.parts_, errors);
    return book;
}

// The pointer refers into the book, so it must not be used after the book is gone.
const Part* PartBook::find(const std::string& name) const {
    const auto it = parts_.find(name);
    return it == parts_.end() ? nullptr : &it->second;
}

// Placeholders are replaced in one pass from left to right, and pasted text is not searched for
// further placeholders. A fault leaves nothing in the output and the pass goes on, so one call
// reports all bad placeholders of the part.
std::string PartBook::fill(const Part& part, const Vars& vars, std::vector<std::string>& errors, int depth) const {
    const std::string& b = part.body;
    std::string out;
    out.reserve(b.size());
    std::size_t i = 0;
    while (i < b.size()) {
        if (b.compare(i, 2, "${") == 0) {
            const std::size_t end = b.find('}', i + 2);
            // An opening without a closing brace is copied as plain text.
            if (end != std::string::npos) {
                const std::string expr = b.substr(i + 2, end - i - 2);
                // Texts are matched on exactly what stands between the braces, blanks included,
                // and take precedence over arithmetic.
                if (const auto t = vars.texts.find(expr); t != vars.texts.end()) {
                    out += t->second;
                } else {
                    std::string why;
                    if (const auto v = evaluate(expr, vars, why))
                        out += number(*v);
                    else
                        errors.push_back(fmt::format("{}:{}: in ${{{}}}: {}", part.file.string(),
                                                     part.line + lineAt(b, i) - 1, expr, why));
                }
                i = end + 1;
                continue;
            }
        }
        out += b[i++];
    }
    // Includes come last, so a placeholder inside an include's attribute already holds its value
    // when that attribute is read.
    return expandIncludes(out, part, vars, errors, depth);
}

// <part name="x"/> inside a part draws part x there with the same values, so outfits can
// share their legs and arms.
std::string PartBook::expandIncludes(const std::string& text, const Part& part, const Vars& vars,
                                     std::vector<std::string>& errors, int depth) const {
    // The include must be spelled just like this, with name as its first attribute; other
    // spellings stay in the drawing as they are.
    static constexpr std::string_view kOpen = "<part name=\"";
    std::string out;
    std::size_t from = 0, at = 0;
    while ((at = text.find(kOpen, from)) != std::string::npos) {
        out.append(text, from, at - from);
        const std::size_t nameEnd = text.find('"', at + kOpen.size());
        const std::size_t tagEnd = text.find("/>", at);
        if (nameEnd == std::string::npos || tagEnd == std::string::npos) break;
        const std::string name = text.substr(at + kOpen.size(), nameEnd - at - kOpen.size());
        // Further attributes hand values on under other names: fill="second" draws the
        // included part's ${fill} in this part's ${second}, x="tx-1" computes a number, and
        // anything else is passed on as it stands.
        Vars given = vars;
        const std::string attrs = text.substr(nameEnd + 1, tagEnd - nameEnd - 1);
        // Each step finds an equals sign with a quote, walks back to the blank before it for the
        // key and forward to the next quote for the value.
        for (std::size_t a = 0; (a = attrs.find("=\"", a)) != std::string::npos;) {
            std::size_t keyStart = a;
            while (keyStart > 0 && !std::isspace(static_cast<unsigned char>(attrs[keyStart - 1]))) --keyStart;
            const std::string key = attrs.substr(keyStart, a - keyStart);
            const std::size_t valueEnd = attrs.find('"', a + 2);
            if (valueEnd == std::string::npos) break;
            const std::string value = attrs.substr(a + 2, valueEnd - a - 2);
            // The reason is dropped because a value that cannot be computed is no fault here; it
            // is handed on as text.
            std::string unused;
            // Values are looked up in vars, not in given, so attributes do not see each other:
            // with x 1 and y 2, writing x="y" y="x" swaps them.
            if (const auto t = vars.texts.find(value); t != vars.texts.end())
                given.set(key, t->second);
            else if (const auto n = evaluate(value, vars, unused))
                given.set(key, *n);
            else
                given.set(key, value);
            a = valueEnd + 1;
        }
        // The depth limit of 8 stops parts that include themselves, directly or in a circle, which
        // would otherwise recurse without end. Both faults name the line where the including part
        // opens.
        const Part* inner = find(name);
        if (!inner)
            errors.push_back(fmt::format("{}:{}: no part '{}'", part.file.string(), part.line, name));
        else if (depth >= 8)
            errors.push_back(fmt::format("{}:{}: parts include each other too deeply", part.file.string(), part.line));
        else
            out += fill(*inner, given, errors, depth + 1);
        // Continues behind the tag; the inserted text is not scanned again, as fill has already
        // expanded its includes.
        from = tagEnd + 2;
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::optional<std::string> colour(const std::string& value, const Palette& palette) {
    // Anything that starts with # passes as a literal; its digits are not checked.
    if (value.starts_with("#")) return value;
    if (palette.colours().contains(value)) return "{{" + value + "}}";
    return std::nullopt;
}

std::optional<Image> render(const std::string& content, int width, int height, double originX, double originY,
                            const Palette& palette, const std::string& where, std::vector<std::string>& errors,
                            double scale) {
    // Rounds to whole pixels but never below one: 33 at scale 0.5 is 16.5 and becomes 17.
    const auto scaled = [scale](int n) { return std::max(1, static_cast<int>(std::lround(n * scale))); };
    // SVG applies the translation first and then the scale, so the origin is given in unscaled
    // units: (20, 30) at scale 0.5 lands on pixel (10, 15).
    const std::string doc = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\">\n"
        "<g transform=\"scale({}) translate({} {})\" stroke-linejoin=\"round\" stroke-linecap=\"round\">\n{}\n</g>\n"
        "</svg>\n",
        scaled(width), scaled(height), number(scale), number(originX), number(originY), content);
    // Collected apart from errors, which may already hold faults of other pictures, so that only
    // this picture's own faults stop it.
    std::vector<std::string> faults;
    const std::string svg = palette.apply(doc, where, faults);
    if (!faults.empty()) {
        errors.insert(errors.end(), faults.begin(), faults.end());
        return std::nullopt;
    }
    SvgError err;
    auto image = renderSvg(svg, fs::path(where), err);
    if (!image) errors.push_back(fmt::format("{}: {}", where, err.message));
    return image;
}

}  // namespace bake::kit

namespace bake::kit {

namespace {
// The result is a single word of 16 hex digits, as the stamp file needs. Changing how it is
// computed makes the recorded digests stale, so the pictures are rendered anew.
std::string digest(const std::string& s) {
    // FNV-1a: stable across runs and builds, unlike std::hash.
    std::uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return fmt::format("{:016x}", h);
}
}  // namespace

// Reads pairs of name and digest separated by blanks, so picture names must not contain any.
// Without a file the map stays empty and no picture counts as fresh.
Stamps::Stamps(fs::path file) : file_(std::move(file)) {
    std::ifstream in(file_);
    std::string name, d;
    while (in >> name >> d) digests_[name] = d;
}

// The picture must exist as well, so one deleted by hand is rendered again although its source is
// unchanged.
bool Stamps::fresh(const std::string& name, const std::string& source, const fs::path& png) const {
    std::error_code ec;
    const auto it = digests_.find(name);
    return it != digests_.end() && it->second == digest(source) && fs::exists(png, ec);
}

void Stamps::record(const std::string& name, const std::string& source) { digests_[name] = digest(source); }

std::vector<std::string> Stamps::dropAllBut(const std::vector<std::string>& kept) {
    const std::set<std::string> keep(kept.begin(), kept.end());
    std::vector<std::string> gone;
    for (auto it = digests_.begin(); it != digests_.end();) {
        if (keep.contains(it->first)) {
            ++it;
        } else {
            // The name is copied out before erase destroys the entry; erase then returns the next
            // valid position.
            gone.push_back(it->first);
            it = digests_.erase(it);
        }
    }
    return gone;
}

void Stamps::save() const {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    // Opening truncates the file, so it is rewritten whole, in name order.
    std::ofstream out(file_);
    for (const auto& [name, d] : digests_) out << name << ' ' << d << '\n';
}

}  // namespace bake::kit

namespace bake::kit {

fs::path buildDir(const Context& ctx) {
    fs::path out = fs::absolute(ctx.out).lexically_normal();
    // A trailing slash leaves an empty last component. Without this step, /b/app/ would give
    // /b/app, the package itself, instead of /b.
    if (out.filename().empty()) out = out.parent_path();
    return out.parent_path();
}

Result renderAll(const Context& ctx, const std::vector<Job>& jobs, const Palette& palette,
                 const std::string& stampName) {
    Result r;
    std::error_code ec;
    fs::create_directories(ctx.out / "pictures", ec);
    Stamps stamps(buildDir(ctx) / "bake-stamps" / (stampName + ".txt"));
    // Sized up front so that each worker fills its own element without a lock; r and done are
    // changed under mu.
    std::vector<std::string> sources(jobs.size());
    std::vector<char> done(jobs.size(), 0);
    std::mutex mu;
    parallelFor(static_cast<int>(jobs.size()), ctx.jobs, [&](int i) {
        const Job& job = jobs[static_cast<std::size_t>(i)];
        const fs::path png = picturePath(ctx, job.name);
        const std::string source =
            fmt::format("{}x{}@{},{}*{}\n{}", job.width, job.height, job.originX, job.originY, job.scale, job.content);
        // The key holds the colours' values too, so a palette edit re-renders what it touches.
        std::vector<std::string> unused;
        // Palette faults are ignored here because a job with such a fault is not stamped, and
        // render reports them.
        const std::string key = palette.apply(source, job.where, unused);
        sources[static_cast<std::size_t>(i)] = key;
        if (stamps.fresh(job.name, key, png)) {
            const std::lock_guard lock(mu);
            ++r.skipped;
            done[static_cast<std::size_t>(i)] = 1;
            return;
        }
        std::vector<std::string> faults;
        // Rendering and writing happen outside the lock, so that jobs really run side by side.
        const auto image =
            render(job.content, job.width, job.height, job.originX, job.originY, palette, job.where, faults, job.scale);
        const bool written = image && writePng(*image, png);
        if (image && !written) faults.push_back(fmt::format("{}: cannot write {}", job.where, png.string()));
        const std::lock_guard lock(mu);
        r.errors.insert(r.errors.end(), faults.begin(), faults.end());
        if (written) {
            ++r.built;
            done[static_cast<std::size_t>(i)] = 1;
        }
    });
    // Only skipped or written pictures are stamped, so a source that failed is not recorded as
    // done.
    for (std::size_t i = 0; i < jobs.size(); ++i)
        if (done[i]) stamps.record(jobs[i].name, sources[i]);
    // Failed jobs are listed too, so their earlier pictures are not removed.
    std::vector<std::string> names;
    for (const Job& job : jobs) names.push_back(job.name);
    // Only pictures in this step's own stamps can be removed. Steps must therefore use different
    // stamp names, or each would delete what the other made.
    for (const std::string& gone : stamps.dropAllBut(names)) fs::remove(picturePath(ctx, gone), ec);
    stamps.save();
    // Workers finish in varying order; sorting keeps the report the same from run to run.
    std::sort(r.errors.begin(), r.errors.end());
    return r;
}

}  // namespace bake::kit

namespace bake::kit {

// Writes one line per row label and one per item, with fields separated by blanks. An empty under
// is written as "-" so that the number of fields stays the same.
void writeSheet(const Context& ctx, const std::string& kitName, const std::vector<SheetRow>& rows) {
    const fs::path file = buildDir(ctx) / "bake-stamps" / (kitName + ".sheet");
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ostringstream out;
    for (const SheetRow& row : rows) {
        out << "row " << row.label << '\n';
        for (const SheetItem& i : row.items)
            out << "item " << i.picture << ' ' << i.originX << ' ' << i.originY << ' '
                << (i.under.empty() ? "-" : i.under) << ' ' << i.underX << ' ' << i.underY << '\n';
    }
    // Written only when it changed, so that an unchanged kit leaves the contact sheet as it is.
    writeIfChanged(file, out.str());
}

}  // namespace bake::kit
