/*
 * Plays film effects over the table for special card plays and warns of short hands. Each effect
 * owns a hidden holder node; starting it empties and shows that holder, and the end of the film or
 * a delay hides it again. That is why effects of different kinds can overlap while one of the same
 * kind starts over. init leases the sheets and then builds the animations, which the play methods
 * expect to find.
 */
#include "Classes/GameDDZ/DDZAction.h"

#include "Classes/GameDDZ/Seat.h"
#include "Classes/GameDDZ/Sounds.h"
#include "core/ui/QDPosition.h"
#include "rules/GameDDZ/DDZGameLogic.h"

using namespace engine;

namespace DDZ {

namespace {

struct Film {
    std::string_view name;
    // A pattern for the frame names, filled with numbers from 1 up to at most mostFrames.
    std::string_view frames;
    int mostFrames;
    Seconds frameTime;
    float scale; ///< The large films are drawn at half their size, to save texture memory.
};

constexpr Film kPlane{"pdk_plane", "feiji{}.png", 22, 0.1, 2};
constexpr Film kStraight{"pdk_siglesun1", "shunzi{}.png", 27, 0.05, 2};
constexpr Film kPairStraight{"pdk_siglesun2", "liandui{}.png", 18, 0.1, 2};
constexpr Film kBomb{"pdk_bomb", "zhadan{}.png", 16, 0.15, 2 * 1.3f};
constexpr Film kTripleWithPair{"pdk_ThreeAndTwo", "threeAndTwo{}.png", 11, 0.15, 2};
constexpr Film kWarning{"countwarning", "COUNT_WARN_{:02}.png", 4, 0.15, 1};

constexpr Seconds kWordFadeTime = 1.5;
// Two triples are 6 cards, so 7 is the least that holds both and a wing. A single triple with a
// pair has 5 and gets no plane.
constexpr std::size_t kShortestWingedPlane = 7;
constexpr PerChair<Vec2> kWarningPlaces{{{920, 630}, {175, 100}, {360, 630}}};

Vec2 Center() {
    return QDPosition::GetInstance()->center();
}

// Stopping the actions matters as much as removing the children: a delayed hide left from the
// previous run would otherwise blank the new effect early.
Node& Restart(Node& holder) {
    holder.stopAllActions();
    holder.removeAllChildren();
    holder.setVisible(true);
    return holder;
}

Action Showing(const Film& film) {
    // Dereferences the cached animation, so InitAnimate must have added the film before.
    return act::animate(*pictures().findAnimation(film.name));
}

Sprite& AddScreen(Node& parent, const Film& film, Vec2 position) {
    Sprite& screen = *parent.add<Sprite>();
    screen.setPosition(position);
    screen.setScale(film.scale);
    return screen;
}

void Loop(Node& parent, const Film& film, Vec2 position) {
    AddScreen(parent, film, position).run(act::forever(Showing(film)));
}

// The film loops and the duration alone ends it. The pair straight lasts 18 x 0.1 = 1.8 s, exactly
// one pass, while the triple with a pair would need 11 x 0.15 = 1.65 s and is hidden after 1.3 s.
void Flourish(Node& holder, const Film& film, Vec2 offset, Seconds duration) {
    Loop(Restart(holder), film, Center() + offset);
    holder.run(act::sequence({act::delay(duration), act::hide()}));
}

// Adds to the holder without clearing it, so Restart has to come first. The word needs 1.5 + 1.5 =
// 3 s in full; a holder that is hidden sooner cuts its fade short.
void FlashWord(Node& holder, std::string_view frame) {
    Sprite& word = *holder.add<Sprite>(frame);
    word.setPosition(Center());
    word.setOpacity(0);
    word.run(act::sequence({act::fadeIn(kWordFadeTime), act::fadeOut(kWordFadeTime)}));
}

// The action runs on a child but hides the whole holder, together with the word beside it. The
// reference stays valid because the holder is above that child in the tree.
Action ThenHide(Action action, Node& holder) {
    return act::sequence({std::move(action), act::call([&holder] { holder.setVisible(false); })});
}

} // namespace

bool DDZAction::init() {
    // The leases are members, so the sheets are held as long as the layer, and they are taken
    // before InitAnimate looks up the frames.
    m_sheets.emplace_back("DDZ/image/plist/pdkanimate");
    for (const std::string_view sheet : {"zhadan", "shunzi", "liandui", "feiji", "sandaier"}) {
        m_sheets.emplace_back(fmt::format("DDZ/image/plist/{}", sheet), ".png");
    }
    m_plane = AddHolder("Plane");
    m_straight = AddHolder("Straight");
    m_pairStraight = AddHolder("PairStraight");
    m_bomb = AddHolder("Bomb");
    m_tripleWithPair = AddHolder("TripleWithPair");
    for (u16 view = 0; view < kSeatCount; ++view) {
        m_warnings[view] = AddHolder(fmt::format("Warning{}", view));
    }
    return InitAnimate();
}

Node* DDZAction::AddHolder(std::string name) {
    Node* const holder = add<Node>();
    holder->setName(std::move(name));
    holder->setVisible(false);
    return holder;
}

bool DDZAction::InitAnimate() {
    for (const Film& film : {kPlane, kStraight, kPairStraight, kBomb, kTripleWithPair, kWarning}) {
        // A film that the cache already has, say from an earlier table, is not built again.
        if (pictures().findAnimation(film.name)) {
            continue;
        }
        Animation animation{.frames = {}, .frameTime = film.frameTime, .restoresPicture = true};
        for (int number = 1; number <= film.mostFrames; ++number) {
            const Picture frame = pictures().find(fmt::format(fmt::runtime(film.frames), number));
            // The first gap in the numbering ends the film: with frames 1 to 14 present and 15
            // absent, a film of at most 22 gets 14.
            if (!frame) {
                break;
            }
            animation.frames.push_back(frame);
        }
        pictures().addAnimation(std::string(film.name), std::move(animation));
    }
    return true;
}

void DDZAction::Greet(const CardList& play) {
    const CardType type = CGameLogic::GetCardType(play);
    if (type == TYPE_DDZ_STRAIGHT) {
        PlayActionSound(ActionSound::Straight);
        PlaySigleStraight();
    } else if (type == TYPE_DDZ_PAIR_STRAIGHT) {
        PlayActionSound(ActionSound::PairStraight);
        PlayDoubleStraight();
    } else if (type == TYPE_DDZ_PLANE || (IsTripleWithWings(type) && play.size() >= kShortestWingedPlane)) {
        PlayActionSound(ActionSound::Plane);
        PlayPlane();
    } else if (IsBombOrRocket(type)) {
        PlayActionSound(ActionSound::Bomb);
        PlayBomb();
    }
}

void DDZAction::PlayPlane() {
    FlashWord(Restart(*m_plane), "fzi2.png");
    // Only the film rides on the carrier; the word belongs to the holder and stays in the centre.
    // The carrier stops 300 past the left point, which puts the film, 230 to its right, 70 beyond
    // it.
    Node& carrier = *m_plane->add<Node>();
    carrier.setPosition(QDPosition::GetInstance()->right());
    Loop(carrier, kPlane, {230, 52.5f});
    carrier.run(ThenHide(act::moveTo(2.2, QDPosition::GetInstance()->left() - Vec2{300, 0}), *m_plane));
}

void DDZAction::PlaySigleStraight() {
    Flourish(*m_straight, kStraight, {50, 0}, 1.3);
}

void DDZAction::PlayDoubleStraight() {
    Flourish(*m_pairStraight, kPairStraight, {}, 1.8);
}

void DDZAction::PlayBomb() {
    // Runs once, 16 x 0.15 = 2.4 s, and then hides the holder. Restart is called here, so the word
    // must be added afterwards or it would be removed.
    AddScreen(Restart(*m_bomb), kBomb, Center() + Vec2{30, 80}).run(ThenHide(Showing(kBomb), *m_bomb));
    FlashWord(*m_bomb, "zd001.png");
}

void DDZAction::ThreeAndTwo() {
    Flourish(*m_tripleWithPair, kTripleWithPair, {-25, 0}, 1.3);
}

void DDZAction::ShowWarning(u16 view, bool show) {
    if (view >= kSeatCount) {
        return;
    }
    Node& holder = Restart(*m_warnings[view]);
    // Restart has just made the holder visible, so hiding a warning needs this line; the old film
    // is already gone by then.
    holder.setVisible(show);
    if (!show) {
        return;
    }
    // Other players also get a card picture 10 above the warning's place, so (920, 630) puts it at
    // (920, 640).
    if (view != kOwnView) {
        Sprite& back = *holder.add<Sprite>(FrameOf(kNoCard));
        back.setPosition(kWarningPlaces[view] + Vec2{0, 10});
        back.setScale(0.8f);
    }
    Loop(holder, kWarning, kWarningPlaces[view]);
}

} // namespace DDZ
