/*
 * Creates the cover clip and, when the library has no symbol for it, describes a plain one as
 * timeline data. create() makes sure that a symbol is registered, then the constructor finds or
 * builds the inner page, passes it to setup() and parks the clip on frame 1. The keyframes and
 * frame actions here must match the frame constants of BaseLoading, whose fade logic relies on
 * them.
 */
#include "lib/Loading.h"

#include "runtime/ClipData.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "runtime/Text.h"

namespace {

constexpr rt::Color kIndigo = rt::Color::rgb(0x262040);
constexpr rt::Color kPaper = rt::Color::rgb(0xfff8ec);

// Wide and tall enough for the largest display (840 x 1270), centred on the origin.
constexpr rt::Rect kCoverRect{-450, -650, 900, 1300};

rt::FrameAction action(rt::FrameAction::Kind k, double x = 0, double y = 0) {
    rt::FrameAction a;
    a.kind = k;
    a.x = x;
    a.y = y;
    return a;
}

rt::KeyFrame key(int frame) {
    rt::KeyFrame k;
    k.frame = frame;
    return k;
}

// Two pages of one centred text: a field 600 wide and 48 high placed at (-300, -24) has its middle
// on the origin. Frame 1 stops, so the page changes only when told to.
std::shared_ptr<rt::ClipSymbol> plainInner() {
    auto s = std::make_shared<rt::ClipSymbol>();
    s->name = "Loading_in";
    s->frames = 2;
    s->source = "(plain cover)";
    rt::Layer text;
    text.name = "label";
    for (int f : {1, 2}) {
        rt::KeyFrame k = key(f);
        rt::TextSpec spec;
        spec.size = 30;
        spec.color = kPaper;
        spec.align = "center";
        spec.width = 600;
        spec.height = 48;
        spec.html = f == 1 ? "読み込み中" : "広告のあとで再開します";
        k.text = spec;
        k.x = -300;
        k.y = -24;
        text.keys.push_back(k);
    }
    s->layers.push_back(text);
    s->actions[1] = {action(rt::FrameAction::Kind::Stop)};
    return s;
}

std::shared_ptr<rt::ClipSymbol> plainCover() {
    using K = rt::FrameAction::Kind;
    auto s = std::make_shared<rt::ClipSymbol>();
    s->name = Loading::SYMBOL;
    s->frames = BaseLoading::FRAME_GONE;
    s->source = "(plain cover)";
    s->labels = {{"closed", BaseLoading::FRAME_CLOSED}};

    // One layer holds backdrop and page together so that both fade as one.
    rt::Layer cover;
    cover.name = "cover";
    rt::KeyFrame start = key(1);
    // Makes the layer a container, which the constructor later finds by the name "cover" and
    // fills.
    start.group = true;
    start.alpha = 0;
    cover.keys.push_back(start);
    // Alpha rises over frames 2 to 10 and falls over 11 to 18. No action stops the clip on 10 or
    // 11, so holding it closed is up to keepFadeOut().
    for (auto [frame, alpha, tween] : {std::tuple{2, 0.0, true}, std::tuple{10, 1.0, false}, std::tuple{11, 1.0, true},
                                       std::tuple{18, 0.0, false}}) {
        rt::KeyFrame k = key(frame);
        k.alpha = alpha;
        k.tween = tween;
        cover.keys.push_back(k);
    }
    s->layers.push_back(cover);

    // Parked, the cover is hidden and also moved off the stage. Frame 2 undoes both: at (320, 560)
    // the backdrop spans -130 to 770 across and -90 to 1210 down.
    s->actions[1] = {action(K::Stop), action(K::Hide), action(K::MoveTo, -3000, 0)};
    s->actions[2] = {action(K::Show), action(K::MoveTo, 320, 560)};
    // Stopping on the last frame leaves currentFrame() at FRAME_GONE, which is what the base's
    // check waits for.
    s->actions[BaseLoading::FRAME_GONE] = {action(K::Stop), action(K::RemoveSelf)};
    return s;
}

}  // namespace

void Loading::addPlainSymbols(rt::Library& library) {
    library.addSymbol(plainInner());
    library.addSymbol(plainCover());
}

std::shared_ptr<Loading> Loading::create() {
    rt::Library& lib = rt::runtime().library();
    if (!lib.symbol(SYMBOL)) addPlainSymbols(lib);
    // Must be owned by a shared_ptr, since starting a fade calls shared_from_this().
    return std::make_shared<Loading>(lib.symbol(SYMBOL), &lib);
}

Loading::Loading(std::shared_ptr<const rt::ClipSymbol> symbol, rt::Library* library)
    : BaseLoading(std::move(symbol), library) {
    // A library clip that brings its own `_in` is used as it is, and nothing is drawn for it.
    auto in = child<rt::MovieClip>("_in");
    if (!in) {
        // The plain cover builds its backdrop and page in code inside the group layer.
        if (auto group = child<rt::Container>("cover")) {
            auto backdrop = std::make_shared<rt::Shape>();
            backdrop->fillRect(kCoverRect, kIndigo);
            group->addChild(backdrop);
            if (library != nullptr && library->symbol("Loading_in")) {
                in = library->createClip("Loading_in");
                if (in) {
                    in->setName("_in");
                    group->addChild(in);
                }
            }
        }
    }
    // Without an inner clip the cover still fades; the page changes then do nothing and page()
    // gives 0.
    if (in) {
        in->gotoAndStop(1);
        setup(in);
    }
    gotoAndStop(FRAME_PARKED);
}
