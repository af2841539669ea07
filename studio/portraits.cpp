/*
 * Draws a character's portrait from attributes and looks, or copies in the photo's portrait when
 * there is one. paintPortrait leaves the drawing to a PortraitPainter: lookOf first settles what
 * is worn and how, headOf turns that into rows and widths, and the painter lays the parts on a
 * Canvas from back to front, later ones covering earlier ones. Positions are measured from the
 * Head, so the features of a very short figure move down together. faceRegions runs the same
 * lookOf and headOf without painting, to tell where the parts lie.
 */
#include "studio/portraits.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "studio/paint.h"
#include "studio/palette.h"

namespace zk::studio {
namespace {

// The column the figure is mirrored about; a face row of half width h covers 2h + 1 pixels round
// it.
constexpr int kCentreX = kPortraitWidth / 2;
// paintOutlined finds what is still uncovered by looking for this colour. A blue iris has it too,
// so hair drawn right beside one would get a black edge there.
constexpr int kBackground = kSky;
constexpr int kEyeTop = 22;         // of a figure of ordinary height
constexpr int kMouthTop = 37;       // the first row of a closed mouth
// Rows count downwards, so this is added to y: the eyes go from row 22 to 37 and the mouth from 37
// to 52.
constexpr int kShortLift = 15;      // a very short figure stands this much lower
constexpr int kShortShrink = 2;     // and its head this much smaller
constexpr int kShortNarrowing = 3;  // and its shoulders are this much narrower each side
constexpr int kMouthHalfWidth = 5;
constexpr int kAgeLine = kBrown;

// Sixteen directions round a circle, east first and then up, times 16.
constexpr std::array<Point, 16> kCompass{{{16, 0},
                                          {15, -6},
                                          {11, -11},
                                          {6, -15},
                                          {0, -16},
                                          {-6, -15},
                                          {-11, -11},
                                          {-15, -6},
                                          {-16, 0},
                                          {-15, 6},
                                          {-11, 11},
                                          {-6, 15},
                                          {0, 16},
                                          {6, 15},
                                          {11, 11},
                                          {15, 6}}};

// Round curls of radius `curl` along an ellipse round (cx, cy), from
// compass direction `first` to `last` (counted on past 15 to go round).
void addCurls(Shape& shape, Point centre, int rx, int ry, int curl, int first, int last) {
    // i % 16 lets the count run on past the east point. Direction 2 is {11, -11}: with rx 21 and
    // ry 19 the curl's centre lies 14 right of and 13 above the ellipse's centre. A curl of radius
    // 3 spans 7 pixels each way.
    for (int i = first; i <= last; ++i) {
        const Point d = kCompass[static_cast<std::size_t>(i % 16)];
        const int x = centre.x + rx * d.x / 16, y = centre.y + ry * d.y / 16;
        shape.addEllipse(x - curl, y - curl, x + curl, y + curl);
    }
}

// The whole part of the square root of n >= 0, bit by bit.
std::int64_t squareRoot(std::int64_t n) {
    std::int64_t r = 0;
    // Tries the bits of the root from 2^31 down and keeps one when the square still fits.
    // Comparing with n / (r + bit) stands in for squaring, which could overflow. For n = 10 bit 4
    // fails (10 / 4 = 2), bit 2 stays (10 / 2 = 5) and bit 1 stays (10 / 3 = 3), giving 3.
    for (std::int64_t bit = std::int64_t{1} << 31; bit > 0; bit >>= 1)
        if (r + bit <= n / (r + bit)) r += bit;
    return r;
}

// How the face narrows from cheek to chin: along an ellipse, along a fourth-power curve that stays
// wide for longer, or along a parabola.
enum class Jaw { Round, Square, Pointed };

// Rows are those of a figure of ordinary height; headOf adds the rest. Widths count one side:
// extraWidth changes the widest row, and chinHalfWidth is the base the curve below the cheeks is
// built on.
struct FaceShape {
    int crownY, chinY, extraWidth, chinHalfWidth;
    Jaw jaw;
};

// Oval, round, long, square and heart-shaped faces.
constexpr std::array<FaceShape, 5> kFaceShapes{{{5, 49, 0, 3, Jaw::Round},
                                                {6, 46, 1, 6, Jaw::Round},
                                                {4, 52, -1, 3, Jaw::Round},
                                                {5, 48, 0, 8, Jaw::Square},
                                                {5, 49, 0, 1, Jaw::Pointed}}};

// entryOf uses the enum's value as the index, so the order here decides which colour a character's
// choice gives.
constexpr std::array kClothColours{kNavy, kPlum, kGreen, kGrey, kBrown};

int hairColour(Hair hair) {
    switch (hair) {
        case Hair::Black:
            return kBlack;
        case Hair::Chestnut:
            return kBrown;
        case Hair::Blond:
            return kGold;
        case Hair::Grey:
            return kGrey;
        case Hair::Bald:
            break;
    }
    return kBlack;  // the brows, moustache and beard of a bald head
}

int irisColour(Eyes eyes) {
    switch (eyes) {
        case Eyes::Black:
            return kBlack;
        case Eyes::Brown:
            return kBrown;
        case Eyes::Blue:
            return kSky;
    }
    return kBlack;
}

// The looks as the painter uses them, where the attributes decide over the
// staff file's looks.
struct Look {
    FaceShape face;
    HairStyle hair;
    Clothes clothes;
    int clothColour, accentColour;
    // Style numbers, taken from the looks' enums as integers for the painters to compare and
    // switch on. gaze is different: it is a shift of the iris in pixels.
    int nose, brows, eyes, gaze, mouth, ears, glasses, moustache, beard;
    bool partOnLeft;
};

// at() throws std::out_of_range when the table has no entry for the value.
template <typename Enum, typename T, std::size_t N>
T entryOf(const std::array<T, N>& table, Enum value) {
    return table.at(static_cast<std::size_t>(value));
}

// The religious always wear their habit or collar and laypeople never do,
// whatever the looks say.
Clothes clothesOf(const Character& c) {
    // A religious woman gets the habit before her looks count. A religious man keeps Priest or
    // Brother and otherwise becomes a Priest. A lay person whose looks ask for any of these three
    // gets a Suit or a Blouse instead.
    const Clothes chosen = c.looks.clothes;
    const bool clerical = chosen == Clothes::Priest || chosen == Clothes::Brother;
    if (c.religious && !c.isMan) return Clothes::Habit;
    if (c.religious) return clerical ? chosen : Clothes::Priest;
    if (clerical || chosen == Clothes::Habit) return c.isMan ? Clothes::Suit : Clothes::Blouse;
    return chosen;
}

Look lookOf(const Character& c) {
    const Looks& looks = c.looks;
    Look look{};
    look.face = entryOf(kFaceShapes, looks.face);
    // Being fat rounds the jaw but leaves the shape's own rows and chin width, which headOf then
    // enlarges.
    if (c.fat) look.face.jaw = Jaw::Round;
    // Baldness is asked first, so it wins over the veil as well as over the chosen style.
    // paintVeil and paintVeilBack go by this field, not by the person's being religious.
    if (c.hair == Hair::Bald)
        look.hair = HairStyle::None;
    else if (c.religious && !c.isMan)
        look.hair = HairStyle::Veiled;
    else
        look.hair = looks.hair;
    look.clothes = clothesOf(c);
    look.clothColour = entryOf(kClothColours, looks.clothColour);
    look.accentColour = entryOf(kClothColours, looks.accentColour);
    look.nose = static_cast<int>(looks.nose);
    // 3 has no case of its own in paintBrows and lands in the default, the raised brows.
    look.brows = c.funny ? 3 : static_cast<int>(looks.brows);
    look.eyes = static_cast<int>(looks.lids);
    // Value 0 becomes -1, one pixel to the left; 1 is straight ahead and 2 one pixel to the right.
    look.gaze = static_cast<int>(looks.gaze) - 1;
    look.mouth = static_cast<int>(looks.mouth);
    look.ears = static_cast<int>(looks.ears);
    look.glasses = static_cast<int>(looks.frames);
    look.moustache = static_cast<int>(looks.moustache);
    look.beard = static_cast<int>(looks.beard);
    look.partOnLeft = looks.partOnLeft;
    return look;
}

// The vertical plan of a head and the width of every row of the face.
struct Head {
    // Rows from the top of the portrait downwards, with a very short figure's lowering already in
    // them. halfWidth is reached at cheekY, the widest row. Side 0 is the left of the picture.
    int crownY, hairlineY, eyeY, cheekY, mouthY, chinY;
    int halfWidth, eyeOffset;
    std::array<int, kPortraitHeight> rowHalfWidth{};  // -1 where the face is not

    int eyeX(int side) const { return kCentreX + (side == 0 ? -eyeOffset : eyeOffset); }
    // Answers -1 outside the portrait as well, so a caller may ask for any row.
    int width(int y) const {
        return y >= 0 && y < kPortraitHeight ? rowHalfWidth[static_cast<std::size_t>(y)] : -1;
    }
};

// sqrt(1 - (d/range)^2) or, for a square jaw, its fourth-power cousin,
// times `scale`.
int profile(int scale, int d, int range, bool square) {
    // Fixed point in sixteenths: the factor 256 under the root, or 256 * 256 under two roots,
    // makes r sixteen times the root, and 8 * D, half the divisor, rounds the quotient. It needs
    // range > 0 and 0 <= d <= range. With scale 18, d 23 and range 24: (576 - 529) * 256 = 12032,
    // r = 109 and (1962 + 192) / 384 = 5.
    const std::int64_t D = range, s = d;
    if (square) {
        const std::int64_t r = squareRoot(squareRoot((D * D * D * D - s * s * s * s) * 256 * 256));
        return static_cast<int>((scale * r + 8 * D) / (16 * D));
    }
    const std::int64_t r = squareRoot((D * D - s * s) * 256);
    return static_cast<int>((scale * r + 8 * D) / (16 * D));
}

Head headOf(const Character& c, const Look& look) {
    const int lift = c.veryShort ? kShortLift : 0;
    Head head{};
    // A very short head is a little smaller too: its crown lower, its face
    // narrower, eyes and mouth where a lowered figure has them.
    const int shrink = c.veryShort ? kShortShrink : 0;
    // A very short oval face has its crown at 5 + 15 + 2 = 22 and its chin at 49 + 15 = 64, so the
    // smaller height comes off the top.
    head.crownY = look.face.crownY + lift + shrink;
    // A veiled head has its hairline three rows lower, which makes room above it for the veil, the
    // white band and the fringe.
    head.hairlineY = head.crownY + (look.hair == HairStyle::Veiled ? 10 : 7);
    head.eyeY = kEyeTop + lift;
    head.cheekY = head.eyeY + 6;
    head.mouthY = kMouthTop + lift;
    head.chinY = look.face.chinY + lift + (c.fat ? 1 : 0);
    // A fat round face gives 22 + 1 = 23, a thin oval one 18, a very short long one 18 - 1 - 2 =
    // 15. eyeOffset then takes 10, 9 and 8, so the eyes move inwards with a narrower face.
    head.halfWidth = (c.fat ? 22 : 18) + look.face.extraWidth - shrink;
    head.eyeOffset = c.fat ? 10 : head.halfWidth >= 18 ? 9 : 8;
    head.rowHalfWidth.fill(-1);
    const int chinHalf = look.face.chinHalfWidth + (c.fat ? 3 : 0);
    // The rows are written without a check, so crownY and chinY must lie inside the portrait. Both
    // ranges below have 1 added to keep d under them; without it the crown would shrink to a
    // single pixel.
    for (int y = head.crownY; y <= head.chinY; ++y) {
        int half;
        if (y <= head.cheekY) {
            half = profile(head.halfWidth, head.cheekY - y, head.cheekY - head.crownY + 1, false);
        } else {
            const int d = y - head.cheekY, range = head.chinY - head.cheekY + 1;
            const int reach = head.halfWidth - chinHalf;
            // The chin rows of thin figures of ordinary height show the difference, the cheek row
            // being 28. Oval: d 21 of range 22 and reach 15 give 3 + 4 = 7. Square: d 20 of 21 and
            // reach 10 give 8 + 6 = 14. Heart-shaped: reach 17 gives 1 + 17 * 43 / 484 = 2.
            half = look.face.jaw == Jaw::Pointed
                       ? chinHalf + reach * (range * range - d * d) / (range * range)
                       : chinHalf + profile(reach, d, range, look.face.jaw == Jaw::Square);
        }
        head.rowHalfWidth[static_cast<std::size_t>(y)] = half;
    }
    return head;
}

// Three pixels wide and four high, all but the glint in the eye's colour:
// large enough that black, brown and blue tell apart behind glasses.
Box irisBox(const Head& head, const Look& look, int side) {
    // The white of the eye is five pixels wide at its narrowest, so an iris of three, shifted by
    // one, still lies inside it. faceRegions reports this same box.
    const int x = head.eyeX(side) + look.gaze;
    return {x - 1, head.eyeY, x + 1, head.eyeY + 3};
}

// Where the bag under an eye sags: two rows below its lower lid, clear of
// any frames.
Box ageLineBox(const Head& head, int side) {
    // The frames of paintGlasses end at eyeY + 5, one row above this box.
    const int x = head.eyeX(side);
    return {x - 3, head.eyeY + 6, x + 3, head.eyeY + 7};
}

// The white band of a coif, three rows between the veil and the fringe, so
// that hair of any colour, black too, stands apart from the veil.
Box veilBandBox(const Head& head) {
    // With the crown at row 5 the hairline is row 15 and the band takes rows 7 to 9. paintVeil
    // ends the veil just above it and starts the fringe just below.
    return {kCentreX - 5, head.hairlineY - 8, kCentreX + 5, head.hairlineY - 6};
}

Box mouthBox(const Head& head) {
    // The size of a funny singer's open mouth, the largest one drawn: five pixels either side,
    // from mouthY - 2 to mouthY + 4.
    return {kCentreX - kMouthHalfWidth, head.mouthY - 2, kCentreX + kMouthHalfWidth,
            head.mouthY + 4};
}

// Paints one portrait. It holds references to the canvas and the character, so both must outlive
// it, and works out the look and the measures once, when it is made.
class PortraitPainter {
public:
    PortraitPainter(Canvas& canvas, const Character& who)
        : canvas_(canvas), who_(who), look_(lookOf(who)), head_(headOf(who, look_)) {}

    // The order is the layering. Neck and ears come before the face that covers their inner parts,
    // the beard before the mouth and the moustache after it, and the glasses over hair and veil.
    // The fill must come first because paintOutlined reads how much of the background is left.
    void paint(bool singing) {
        canvas_.fill(kBackground);
        paintBackHair();
        paintVeilBack();
        paintNeck();
        paintBody();
        paintEars();
        paintFace();
        paintBrows();
        paintEyes();
        paintNose();
        if (who_.veteran) paintAgeLines();
        if (who_.beard) paintBeard();
        paintMouth(singing);
        if (who_.moustache) paintMoustache();
        paintFrontHair();
        paintVeil();
        if (who_.glasses) paintGlasses();
        if (!who_.isMan && !who_.religious) paintEarrings();
    }

private:
    Shape blank() const { return Shape(kPortraitWidth, kPortraitHeight); }
    int hairTone() const { return hairColour(who_.hair); }
    // Mirrors an offset from the middle: s 0 goes left, 1 goes right. Two growing offsets come out
    // right to left on side 0, so the code counts on boxes, ellipses and spans taking their two x
    // in either order.
    int side(int s, int dx) const { return kCentreX + (s == 0 ? -dx : dx); }

    // The face as a mask, from the row widths headOf worked out. The age lines, the beard and the
    // veil are trimmed with it and so follow the same outline.
    Shape faceShape() const {
        Shape face = blank();
        for (int y = 0; y < kPortraitHeight; ++y)
            if (head_.width(y) >= 0)
                face.addSpan(y, kCentreX - head_.width(y), kCentreX + head_.width(y));
        return face;
    }

    // Hair or cloth over the figure: outlined in black only where it meets
    // the background, so the edge never reaches into the face.
    void paintOutlined(const Shape& shape, int colour) {
        // Taken before painting, because the shape covers the very background its edge is to be
        // compared with.
        const Shape background = canvas_.pixelsOf(kBackground);
        shape.paint(canvas_, colour);
        shape.edgeFacing(background).paint(canvas_, kBlack);
    }

    // Hair that hangs behind the figure. Neck, body, ears and face are painted later and cover its
    // middle, so whole ellipses and boxes will do. Styles with nothing behind leave through the
    // default before anything is painted.
    void paintBackHair() {
        const int w = head_.halfWidth;
        Shape back = blank();
        switch (look_.hair) {
            case HairStyle::Long:
            case HairStyle::Wavy: {
                const int bottom = head_.chinY + 10;
                back.addEllipse(kCentreX - w - 4, head_.crownY - 3, kCentreX + w + 4,
                                head_.cheekY + 14);
                // The box stops three rows above the bottom, and the ellipse that starts at bottom
                // - 8 rounds off the ends.
                back.addBox(kCentreX - w - 4, head_.cheekY, kCentreX + w + 4, bottom - 3);
                back.addEllipse(kCentreX - w - 4, bottom - 8, kCentreX + w + 4, bottom);
                // Bumps five rows high, set five rows apart, so the waves follow one another
                // without a gap.
                if (look_.hair == HairStyle::Wavy)
                    for (int y = head_.cheekY; y <= bottom; y += 5)
                        for (int s = 0; s < 2; ++s)
                            back.addEllipse(side(s, w + 7), y - 2, side(s, w + 3), y + 2);
                break;
            }
            case HairStyle::Bob:
                back.addEllipse(kCentreX - w - 4, head_.crownY - 3, kCentreX + w + 4,
                                head_.cheekY + 14);
                back.addBox(kCentreX - w - 4, head_.cheekY, kCentreX + w + 4, head_.mouthY + 3);
                break;
            case HairStyle::Ponytail: {
                // The tail hangs on the side away from the parting. paintFrontHair chooses the
                // side by the same rule when it puts the band on the tail, so the two must change
                // together.
                const int s = look_.partOnLeft ? 1 : 0;
                back.addPolygon({{side(s, w - 4), head_.crownY + 2},
                                 {side(s, w + 5), head_.crownY + 8},
                                 {side(s, w + 7), head_.eyeY + 8},
                                 {side(s, w + 4), head_.chinY + 4},
                                 {side(s, w + 1), head_.chinY - 2},
                                 {side(s, w - 2), head_.eyeY}});
                break;
            }
            case HairStyle::Perm:
                back.addEllipse(kCentreX - w - 4, head_.crownY - 4, kCentreX + w + 4,
                                head_.mouthY + 2);
                // Directions 0 to 15 make a closed ring. For an oval face of ordinary height its
                // vertical radius is 22 - 5 + 2 = 19.
                addCurls(back, {kCentreX, head_.eyeY}, w + 3, head_.eyeY - head_.crownY + 2, 3, 0,
                         15);
                break;
            default:
                return;
        }
        paintOutlined(back, hairTone());
    }

    void paintVeilBack() {
        // This is the part behind the figure; paintVeil lays the rest over the head once the face
        // is done.
        if (look_.hair != HairStyle::Veiled) return;
        const int w = head_.halfWidth;
        Shape veil = blank();
        veil.addEllipse(kCentreX - w - 6, head_.crownY - 5, kCentreX + w + 6, head_.cheekY + 18);
        // Falls to the last row of the portrait, drawn in by two pixels on each side on the way.
        veil.addPolygon({{kCentreX - w - 6, head_.cheekY},
                         {kCentreX + w + 6, head_.cheekY},
                         {kCentreX + w + 4, kPortraitHeight - 1},
                         {kCentreX - w - 4, kPortraitHeight - 1}});
        paintOutlined(veil, veilColour());
    }

    // Black hair would not show against a black veil, so its veil is navy. paintBody takes the
    // habit's colour from here too, which keeps the two alike.
    int veilColour() const { return who_.hair == Hair::Black ? kNavy : kBlack; }

    // A fat figure fills the card even through a habit; a very short one
    // has narrower shoulders as well as standing lower.
    int bodyHalfWidth() const {
        // A thin, very short head is at most 18 + 1 - 2 = 17 wide on a side, so its shoulders are
        // 25 - 3 = 22; a fat one's are 34 - 3 = 31.
        const int ordinary = who_.fat ? 34 : head_.halfWidth >= 18 ? 26 : 25;
        return ordinary - (who_.veryShort ? kShortNarrowing : 0);
    }
    // The body starts at this row and the clothes are measured from it. The limit of a beard over
    // clerical clothes depends on it as well.
    int shoulderY() const { return head_.chinY + 5; }

    void paintNeck() {
        const int half = who_.fat ? 8 : 6;
        Shape neck = blank();
        // The neck begins eight rows above the chin and ends four below the shoulder line; face
        // and body cover its ends, so no gap opens at either join.
        neck.addBox(kCentreX - half, head_.chinY - 8, kCentreX + half, shoulderY() + 4);
        neck.paint(canvas_, kSkin, kShade);
        // The chin's shadow, on the two rows right under the face.
        canvas_.box(kCentreX - half + 1, head_.chinY + 1, kCentreX + half - 1, head_.chinY + 2,
                    kShade);
    }

    void paintBody() {
        const int top = shoulderY(), half = bodyHalfWidth();
        Shape body = blank();
        body.addEllipse(kCentreX - half, top, kCentreX + half, top + 60);
        const bool habit = look_.clothes == Clothes::Habit;
        const bool clerical = look_.clothes == Clothes::Priest || look_.clothes == Clothes::Brother;
        // A habit takes the veil's colour and clerical clothes are black, whatever colour the
        // looks name.
        const int cloth = habit ? veilColour() : clerical ? kBlack : look_.clothColour;
        body.paint(canvas_, cloth, kBlack);
        paintNeckline(top);
    }

    // Draws over the plain body what tells one set of clothes from another. top is the shoulder
    // row, and negative offsets from it reach up over the neck. Within a case the order counts:
    // shirt or skin first, then what lies on it.
    void paintNeckline(int top) {
        const int cx = kCentreX;
        switch (look_.clothes) {
            case Clothes::Suit: {
                Shape shirt = blank();
                shirt.addPolygon({{cx - 7, top - 1}, {cx + 7, top - 1}, {cx, top + 20}});
                shirt.paint(canvas_, kWhite);
                Shape tie = blank();
                tie.addPolygon({{cx - 2, top + 1},
                                {cx + 2, top + 1},
                                {cx + 1, top + 3},
                                {cx + 3, top + 14},
                                {cx, top + 17},
                                {cx - 3, top + 14},
                                {cx - 1, top + 3}});
                // An accent equal to the suit's colour would lose the tie against it, so red,
                // which is not among the cloth colours, takes its place.
                tie.paint(canvas_,
                          look_.accentColour == look_.clothColour ? kRed : look_.accentColour,
                          kBlack);
                Shape lapels = blank();
                // Three strokes a side: from the collar down to the middle, from the collar out to
                // the notch, and from the notch back in.
                for (int s = 0; s < 2; ++s)
                    lapels.addLine({side(s, 8), top - 1}, {side(s, 1), top + 21})
                        .addLine({side(s, 8), top - 1}, {side(s, 12), top + 8})
                        .addLine({side(s, 12), top + 8}, {side(s, 5), top + 12});
                lapels.paint(canvas_, kBlack);
                break;
            }
            case Clothes::Sweater: {
                Shape collar = blank();
                collar.addEllipse(cx - 9, top - 3, cx + 9, top + 5);
                collar.paint(canvas_, look_.clothColour, kBlack);
                Shape shirt = blank();
                for (int s = 0; s < 2; ++s)
                    shirt.addPolygon(
                        {{side(s, 1), top - 2}, {side(s, 7), top - 3}, {side(s, 4), top + 4}});
                shirt.paint(canvas_, kWhite, kBlack);
                break;
            }
            case Clothes::VNeck: {
                Shape shirt = blank();
                shirt.addPolygon({{cx - 7, top - 1}, {cx + 7, top - 1}, {cx, top + 12}});
                shirt.paint(canvas_, kWhite, kBlack);
                Shape tie = blank();
                tie.addPolygon({{cx - 2, top},
                                {cx + 2, top},
                                {cx + 2, top + 9},
                                {cx, top + 11},
                                {cx - 2, top + 9}});
                tie.paint(canvas_, look_.accentColour, kBlack);
                break;
            }
            case Clothes::OpenShirt: {
                Shape skin = blank();
                skin.addPolygon({{cx - 6, top - 1}, {cx + 6, top - 1}, {cx, top + 8}});
                skin.paint(canvas_, kSkin);
                Shape collar = blank();
                for (int s = 0; s < 2; ++s)
                    collar.addPolygon(
                        {{side(s, 7), top - 3}, {side(s, 1), top + 8}, {side(s, 11), top + 4}});
                collar.paint(canvas_, kWhite, kBlack);
                break;
            }
            case Clothes::Blouse: {
                Shape collar = blank();
                for (int s = 0; s < 2; ++s)
                    collar.addPolygon({{side(s, 0), top + 3},
                                       {side(s, 8), top - 2},
                                       {side(s, 11), top + 3},
                                       {side(s, 4), top + 7}});
                collar.paint(canvas_, kWhite, kBlack);
                // Buttons every five rows, for as far down as the portrait goes.
                for (int y = top + 10; y < kPortraitHeight; y += 5) canvas_.plot(cx, y, kWhite);
                break;
            }
            case Clothes::Necklace: {
                Shape skin = blank();
                skin.addEllipse(cx - 9, top - 6, cx + 9, top + 6);
                skin.paint(canvas_, kSkin);
                // Keeps the edge of the opening from top + 1 down; its upper part would draw a
                // line across the neck.
                skin.edge()
                    .keepWithin(blank().addBox(0, top + 1, kPortraitWidth - 1, top + 6))
                    .paint(canvas_, kBlack);
                // Seven beads two pixels apart. i * i / 4 is 0, 0, 1 and 2 for i from 0 to 3, so
                // the string climbs from top + 3 in the middle to top + 1 at its ends.
                for (int i = -3; i <= 3; ++i) canvas_.plot(cx + 2 * i, top + 3 - i * i / 4, kWhite);
                break;
            }
            case Clothes::Dress: {
                Shape skin = blank();
                skin.addPolygon({{cx - 8, top - 1}, {cx + 8, top - 1}, {cx, top + 10}});
                skin.paint(canvas_, kSkin);
                Shape edge = blank();
                edge.addLine({cx - 8, top}, {cx, top + 10}).addLine({cx + 8, top}, {cx, top + 10});
                edge.paint(canvas_, kBlack);
                // These six pixels are where the dress itself shows the accent colour.
                canvas_.box(cx - 1, top + 12, cx + 1, top + 13, look_.accentColour);
                break;
            }
            case Clothes::Cardigan: {
                Shape blouse = blank();
                blouse.addPolygon({{cx - 9, top - 1},
                                   {cx + 9, top - 1},
                                   {cx + 3, kPortraitHeight - 1},
                                   {cx - 3, kPortraitHeight - 1}});
                blouse.paint(canvas_, kWhite, kBlack);
                Shape neck = blank();
                // Painted after the blouse, so the skin cuts a round neckline into its straight
                // upper edge.
                neck.addEllipse(cx - 5, top - 4, cx + 5, top + 3);
                neck.paint(canvas_, kSkin);
                for (int y = top + 8; y < kPortraitHeight; y += 6) canvas_.plot(cx - 4, y, kBlack);
                break;
            }
            case Clothes::Priest: {  // a grey clergy shirt under the black jacket
                Shape shirt = blank();
                shirt.addPolygon({{cx - 8, top - 1}, {cx + 8, top - 1}, {cx, top + 18}});
                shirt.paint(canvas_, kGrey, kBlack);
                // The black collar goes over the grey shirt and the white tab, four pixels wide,
                // over the collar; in another order the tab or the collar would be covered.
                canvas_.box(cx - 7, top - 2, cx + 7, top + 1, kBlack);
                canvas_.box(cx - 2, top - 1, cx + 1, top + 1, kWhite);
                break;
            }
            case Clothes::Brother: {
                canvas_.box(cx - 7, top - 2, cx + 7, top, kBlack);
                Shape rabat = blank();
                // Column cx is left out, so the black cloth shows between the two halves.
                rabat.addBox(cx - 4, top + 1, cx - 1, top + 9)
                    .addBox(cx + 1, top + 1, cx + 4, top + 9);
                rabat.paint(canvas_, kWhite);
                break;
            }
            case Clothes::Habit: {
                Shape bib = blank();
                bib.addEllipse(cx - 16, top - 10, cx + 16, top + 14);
                bib.paint(canvas_, kWhite, kBlack);
                // A cross on the bib, nine rows tall, with a bar two rows thick.
                canvas_.box(cx - 1, top + 8, cx + 1, top + 16, kBlack);
                canvas_.box(cx - 4, top + 10, cx + 4, top + 11, kBlack);
                break;
            }
        }
    }

    void paintEars() {
        if (look_.hair == HairStyle::Veiled) return;
        // The ear starts two pixels inside the edge of the face, and the face painted next covers
        // the join. look_.ears makes it larger outwards and upwards but leaves its lower end at
        // eyeY + 8, just above the earrings.
        const int reach = head_.width(head_.eyeY + 3), big = look_.ears;
        for (int s = 0; s < 2; ++s) {
            Shape ear = blank();
            ear.addEllipse(side(s, reach - 2), head_.eyeY - 1 - big, side(s, reach + 3 + big),
                           head_.eyeY + 8);
            ear.paint(canvas_, kSkin, kShade);
            canvas_.box(side(s, reach + 1 + big), head_.eyeY + 2, side(s, reach + 1 + big),
                        head_.eyeY + 5, kShade);
        }
    }

    void paintFace() {
        // The shade on the right is what remains of the face when a copy moved two pixels left is
        // taken away: the last two pixels of each row, kept from just below the eye line down to
        // the chin.
        const Shape face = faceShape();
        face.paint(canvas_, kSkin, kShade);
        // The light comes from the left: the right cheek and jaw in shade.
        Shape(face)
            .cut(face.shifted(-2, 0))
            .keepWithin(blank().addBox(kCentreX, head_.eyeY + 2, kPortraitWidth - 1, head_.chinY))
            .paint(canvas_, kShade);
        if (who_.fat) {
            Shape jowl = blank();
            jowl.addEllipse(kCentreX - 7, head_.chinY - 4, kCentreX + 7, head_.chinY + 1);
            // Of the jowl's edge just the pixels on row chinY - 1 are kept, a hint of a second
            // chin rather than a whole outline.
            jowl.edge()
                .keepWithin(blank().addBox(0, head_.chinY - 1, kPortraitWidth - 1, head_.chinY - 1))
                .paint(canvas_, kShade);
        }
        // paintFrontHair paints nothing on a bald head, so the shine stays in view.
        if (who_.hair == Hair::Bald) {
            Shape shine = blank();
            shine.addLine({kCentreX - 10, head_.crownY + 6}, {kCentreX - 5, head_.crownY + 3}, 2);
            shine.paint(canvas_, kWhite);
        }
        if (!who_.isMan)
            for (int s = 0; s < 2; ++s)
                canvas_.box(side(s, head_.eyeOffset + 1), head_.eyeY + 8, side(s, head_.eyeOffset),
                            head_.eyeY + 8, kRed);
    }

    void paintBrows() {
        // The brow is placed by eyeOffset without the gaze, so it stays put when the iris shifts.
        // inner is the end towards the nose on either side: with eyeOffset 9 the brow runs from 6
        // to 12 pixels off the middle.
        const int y = head_.eyeY - 5;
        for (int s = 0; s < 2; ++s) {
            const int inner = side(s, head_.eyeOffset - 3), outer = side(s, head_.eyeOffset + 3);
            const int middle = side(s, head_.eyeOffset);
            Shape brow = blank();
            switch (look_.brows) {
                case 0:
                    brow.addLine({inner, y}, {outer, y});
                    break;
                case 1:
                    brow.addLine({inner, y + 1}, {middle, y}).addLine({middle, y}, {outer, y + 1});
                    break;
                case 2:
                    brow.addLine({inner, y + 1}, {outer, y - 1});
                    break;
                default:
                    brow.addLine({inner, y - 1}, {middle, y - 2})
                        .addLine({middle, y - 2}, {outer, y});
                    break;
            }
            // Adding a copy one row lower makes a man's brow heavier than a woman's.
            if (who_.isMan) brow.add(brow.shifted(0, 1));
            brow.paint(canvas_, hairTone());
        }
    }

    void paintEyes() {
        const int iris = irisColour(who_.eyes), top = head_.eyeY;
        for (int s = 0; s < 2; ++s) {
            const int ex = head_.eyeX(s), outer = side(s, head_.eyeOffset + 3);
            Shape white = blank();
            white.addBox(ex - 2, top, ex + 2, top + 3).addBox(ex - 3, top + 1, ex + 3, top + 2);
            white.paint(canvas_, kWhite);
            const Box i = irisBox(head_, look_, s);
            canvas_.box(i.left, i.top, i.right, i.bottom, iris);
            // The glint covers one pixel of the iris, so it must come after it. It is at the upper
            // left in both eyes and not mirrored, in keeping with the light from the left in
            // paintFace.
            canvas_.plot(i.left, i.top, kWhite);
            Shape lid = blank();
            lid.addSpan(top - 1, ex - 2, ex + 2);
            if (look_.eyes == 1)
                lid.addSpan(top - 1, ex - 3, ex + 3).addPixel(outer, top);  // heavy, kind lids
            // A woman's lashes, added next, include this pixel as well, so on her style 2 looks
            // like style 0.
            if (look_.eyes == 2) lid.addPixel(outer, top - 1);              // a lively flick
            if (!who_.isMan)
                lid.addPixel(outer, top)
                    .addPixel(outer, top - 1)
                    .addPixel(side(s, head_.eyeOffset + 4), top - 1);
            lid.paint(canvas_, kBlack);
        }
    }

    void paintNose() {
        // The nose has the rows between eyes and mouth: 26 to 33 for a figure of ordinary height.
        // A very short one has eight rows too, since both ends are lowered by the same amount.
        const int cx = kCentreX, top = head_.eyeY + 4, bottom = head_.mouthY - 4;
        Shape nose = blank();
        switch (look_.nose) {
            case 0:
                nose.addLine({cx + 1, top}, {cx + 2, bottom - 1})
                    .addLine({cx + 1, bottom}, {cx - 2, bottom});
                break;
            case 1:
                nose.addPixel(cx - 2, bottom - 1)
                    .addPixel(cx + 2, bottom - 1)
                    .addSpan(bottom, cx - 1, cx + 1);
                break;
            case 2: {
                // The bulb needs its own fill of skin and is painted at once; the nostrils wait
                // for the common call at the end, which lays them on top.
                Shape bulb = blank();
                bulb.addEllipse(cx - 3, bottom - 5, cx + 3, bottom);
                bulb.paint(canvas_, kSkin, kShade);
                nose.addPixel(cx - 1, bottom - 1).addPixel(cx + 1, bottom - 1);
                break;
            }
            default:
                nose.addLine({cx - 1, top - 1}, {cx - 1, bottom - 2})
                    .addSpan(bottom, cx - 2, cx + 2)
                    .addPixel(cx - 3, bottom - 1)
                    .addPixel(cx + 3, bottom - 1);
                break;
        }
        nose.paint(canvas_, kShade);
    }

    // Age shows in dark creases that nothing else on a face is drawn with:
    // bags under the eyes, crow's feet, folds beside the mouth and lines
    // across a bare forehead.
    void paintAgeLines() {
        Shape lines = blank();
        const int forehead = head_.hairlineY + 2;
        // The lines need free rows above the brows. A long face of ordinary height without a veil
        // has its hairline at 11 and lines at 13 and 15, and 15 < 22 - 6 passes. An oval one would
        // have its second line at 16 and gets none.
        if (forehead + 2 < head_.eyeY - 6) {
            lines.addSpan(forehead, kCentreX - 5, kCentreX + 5)
                .addSpan(forehead + 2, kCentreX - 4, kCentreX + 4);
        }
        for (int s = 0; s < 2; ++s) {
            // The two corner pixels stand one row above the span, which makes the bag a shallow
            // cup.
            const Box bag = ageLineBox(head_, s);
            const int ex = head_.eyeX(s);
            lines.addSpan(bag.bottom, ex - 2, ex + 2)
                .addPixel(ex - 3, bag.top)
                .addPixel(ex + 3, bag.top);
            // The crow's feet begin one pixel outside the frames, which end at eyeOffset + 5, and
            // keep off row eyeY where the arms run, so glasses do not cover them.
            const int corner = side(s, head_.eyeOffset + 6), out = side(s, head_.eyeOffset + 7);
            lines.addLine({corner, head_.eyeY - 1}, {out, head_.eyeY - 2})
                .addLine({corner, head_.eyeY + 2}, {out, head_.eyeY + 3});
            const int mouth = head_.mouthY;  // and, unless a beard hides them, the folds
            if (!who_.beard)
                lines.addLine({side(s, 5), mouth - 6}, {side(s, 7), mouth - 3})
                    .addLine({side(s, 7), mouth - 3}, {side(s, 8), mouth + 1});
        }
        // Trimming to the face drops whatever a narrow head has no room for.
        lines.keepWithin(faceShape()).paint(canvas_, kAgeLine);
    }

    // Each style takes the lower part of the face, adds a shape that hangs below the chin, and
    // then loses the area round the mouth. Over clerical clothes the beard stops at shoulderY() -
    // 4, one row below the chin, which takes off the tip that the pointed style would have at
    // chinY + 8.
    void paintBeard() {
        const int cx = kCentreX, mouth = head_.mouthY;
        Shape beard = blank();
        const Shape face = faceShape();
        switch (look_.beard) {
            case 0:  // full, down from the ears
                // keepWithin trims the whole shape, so it has to come before the strips and the
                // ellipse are added; later it would cut the strips away again.
                beard.add(face).keepWithin(
                    blank().addBox(0, mouth - 3, kPortraitWidth - 1, kPortraitHeight - 1));
                // Strips four pixels wide down both edges of the face, ending at mouth - 4, the
                // row above the one where the full beard begins.
                for (int y = head_.eyeY + 7; y < mouth - 3; ++y)
                    beard.addSpan(y, cx - head_.width(y), cx - head_.width(y) + 3)
                        .addSpan(y, cx + head_.width(y) - 3, cx + head_.width(y));
                beard.addEllipse(cx - 10, head_.chinY - 8, cx + 10, head_.chinY + 4);
                break;
            case 1:  // along the jaw, pointed under the chin
                beard.add(face).keepWithin(
                    blank().addBox(0, mouth - 1, kPortraitWidth - 1, kPortraitHeight - 1));
                beard.addPolygon(
                    {{cx - 9, head_.chinY - 6}, {cx + 9, head_.chinY - 6}, {cx, head_.chinY + 8}});
                break;
            default:  // short and round along the jaw
                beard.add(face).keepWithin(
                    blank().addBox(0, mouth - 2, kPortraitWidth - 1, kPortraitHeight - 1));
                beard.addEllipse(cx - 8, head_.chinY - 5, cx + 8, head_.chinY + 2);
                break;
        }
        // Bare skin round the mouth and over the upper lip up to the nose: a
        // moustache then stands on skin, apart from the beard, and a bare lip
        // shows as plainly.
        beard.cut(blank()
                      .addEllipse(cx - 8, mouth - 2, cx + 8, mouth + 4)
                      .addBox(cx - 8, mouth - 4, cx + 8, mouth));
        // On black clothes the neck must show between beard and collar.
        if (look_.clothes == Clothes::Priest || look_.clothes == Clothes::Brother)
            beard.keepWithin(blank().addBox(0, 0, kPortraitWidth - 1, shoulderY() - 4));
        beard.paint(canvas_, hairTone(), kBlack);
    }

    // The first case that holds decides: a funny person sings with an open mouth like the others,
    // and a funny woman grins instead of getting painted lips.
    void paintMouth(bool singing) {
        if (singing)
            paintOpenMouth();
        else if (who_.funny)
            paintGrin();
        else if (!who_.isMan)
            paintLips();
        else
            paintClosedMouth();
    }

    void paintOpenMouth() {
        const int cx = kCentreX, y = head_.mouthY, half = who_.funny ? 5 : 4;
        // Painted from the outside in: red lips, the black inside one pixel smaller, then a white
        // row for the teeth at the top and red for the tongue at the bottom, each covering part of
        // the one before.
        Shape lips = blank(), inside = blank();
        lips.addEllipse(cx - half, y - 2, cx + half, y + 4);
        inside.addEllipse(cx - half + 1, y - 1, cx + half - 1, y + 3);
        lips.paint(canvas_, kRed);
        inside.paint(canvas_, kBlack);
        canvas_.box(cx - half + 2, y - 1, cx + half - 2, y - 1, kWhite);
        canvas_.box(cx - 1, y + 2, cx + 1, y + 3, kRed);
    }

    void paintGrin() {
        const int cx = kCentreX, y = head_.mouthY;
        Shape grin = blank();
        grin.addPolygon({{cx - 5, y}, {cx + 5, y}, {cx + 3, y + 3}, {cx - 3, y + 3}});
        grin.paint(canvas_, kWhite, kRed);
        canvas_.box(cx - 3, y + 2, cx + 3, y + 2, kRed);
        // paintLips is not called for a funny woman, so the grin gets a lower lip of its own here.
        if (!who_.isMan) canvas_.box(cx - 2, y + 4, cx + 2, y + 4, kRed);
    }

    void paintLips() {
        const int cx = kCentreX, y = head_.mouthY;
        const int half = look_.mouth == 2 ? 3 : 4;
        Shape lips = blank();
        // Leaving out column cx in the top row makes the dip in the upper lip. The middle row is
        // the widest; plum then covers all of it but its two end pixels, as the line between the
        // lips.
        lips.addSpan(y, cx - half + 1, cx - 1)
            .addSpan(y, cx + 1, cx + half - 1)
            .addSpan(y + 1, cx - half, cx + half)
            .addSpan(y + 2, cx - half + 1, cx + half - 1);
        if (look_.mouth == 1)
            lips.addPixel(cx - half - 1, y).addPixel(cx + half + 1, y);  // smiling
        lips.paint(canvas_, kRed);
        canvas_.box(cx - half + 1, y + 1, cx + half - 1, y + 1, kPlum);
    }

    void paintClosedMouth() {
        const int cx = kCentreX, y = head_.mouthY;
        const int half = look_.mouth == 2 ? 2 : 3;
        Shape line = blank();
        line.addSpan(y + 1, cx - half, cx + half);
        // A veteran's corners turn down whatever the mouth style. For other men style 2 stays
        // straight and the rest turn up, so styles 0 and 1 look the same here although paintLips
        // tells them apart.
        if (who_.veteran)
            line.addPixel(cx - half - 1, y + 2).addPixel(cx + half + 1, y + 2);  // stern
        else if (look_.mouth != 2)
            line.addPixel(cx - half - 1, y).addPixel(cx + half + 1, y);
        line.paint(canvas_, kRed);
        canvas_.box(cx - half + 1, y + 3, cx + half - 1, y + 3, kShade);
    }

    void paintMoustache() {
        const int cx = kCentreX, y = head_.mouthY;
        // The styles stand on rows mouthY - 4 to mouthY - 1, the lip that paintBeard leaves bare,
        // with the walrus also hanging down to mouthY + 2. The handlebars' lines end at cx - 8 and
        // cx + 8, the limits of that bare part.
        Shape moustache = blank();
        switch (look_.moustache) {
            case 0:  // a brush
                moustache.addPolygon(
                    {{cx - 4, y - 4}, {cx + 4, y - 4}, {cx + 6, y - 1}, {cx - 6, y - 1}});
                break;
            case 1:  // a walrus over the corners of the mouth
                moustache.addPolygon({{cx - 3, y - 4},
                                      {cx + 3, y - 4},
                                      {cx + 7, y - 1},
                                      {cx + 7, y + 2},
                                      {cx + 5, y},
                                      {cx - 5, y},
                                      {cx - 7, y + 2},
                                      {cx - 7, y - 1}});
                break;
            default:  // handlebars
                moustache.addBox(cx - 5, y - 4, cx + 5, y - 1)
                    .addLine({cx + 5, y - 2}, {cx + 8, y - 4}, 2)
                    .addLine({cx - 5, y - 2}, {cx - 8, y - 4}, 2);
                break;
        }
        moustache.paint(canvas_, hairTone(), kBlack);
    }

    // The lowest row of hair over the forehead at column x.
    int hairlineAt(int x) const {
        // paintFrontHair takes the returned row as the first bare one in this column, so a larger
        // result means longer hair.
        const int dx = std::abs(x - kCentreX), w = head_.halfWidth, line = head_.hairlineY;
        // The distance from the side of the head where the parting is, 0 to 2 * w. With w 18 the
        // swept styles come down 0 rows at that side, 72 / 36 = 2 in the middle and 3 at the far
        // side, where the clamp holds back a 4.
        const int fromPart = look_.partOnLeft ? x - (kCentreX - w) : (kCentreX + w) - x;
        switch (look_.hair) {
            case HairStyle::Crop:
                // A rounded forehead: with w 18 the hair comes 1 row lower at dx 11 and 3 rows
                // lower at dx 18.
                return line + dx * dx * 3 / (w * w);
            case HairStyle::SidePart:
            case HairStyle::Wavy:
            case HairStyle::Ponytail:
                return line + std::clamp(fromPart * 4 / (2 * w), 0, 3);
            case HairStyle::Fringe:
            case HairStyle::Bob:
                // Measured from the eyes and not from the crown, so the fringe ends above the
                // brows whatever the face shape. Each third column is one row longer, which breaks
                // up the straight edge.
                return head_.eyeY - 7 + (x % 3 == 0 ? 1 : 0);
            case HairStyle::Curly:
            case HairStyle::Perm:
                // Blocks of three columns come one and two rows lower by turns, like the lower
                // edge of curls.
                return line + 1 + (x / 3) % 2;
            case HairStyle::Slicked:
                // A peak in the middle: two rows at dx 0 to 2, one at 3 to 5, none further out.
                return line + std::max(0, 2 - dx / 3);
            case HairStyle::Long:
                return line + dx / 3;
            case HairStyle::Bun:
                return line + dx * dx * 2 / (w * w);
            default:
                return line;
        }
    }

    // Starts from one cap over the whole skull, adds the style's own shape, trims the result to
    // capBottom and cuts the forehead out along hairlineAt. The steps must keep this order: curls
    // added after the trimming would hang over the cheeks, and painting before the cut would cover
    // the forehead and brows.
    void paintFrontHair() {
        if (look_.hair == HairStyle::None || look_.hair == HairStyle::Veiled) return;
        const int w = head_.halfWidth, cx = kCentreX;
        Shape hair = blank();
        const bool man = who_.isMan;
        // A man's hair comes three rows further down. Together with a reach two pixels short of
        // the edge of the face, this leaves him sideburns.
        const int capBottom = man ? head_.eyeY + 1 : head_.eyeY - 2;
        // With the crown at 5 and the cheeks at 28 the ellipse runs from row 2 to row 56. Its
        // widest row, 29, lies below capBottom, so the sides of the hair do not turn inwards
        // before they are cut off.
        hair.addEllipse(cx - w - 2, head_.crownY - 3, cx + w + 2,
                        head_.crownY - 3 + 2 * (head_.cheekY - head_.crownY + 4));
        switch (look_.hair) {
            case HairStyle::Quiff:
                // The quiff rises two rows above the cap and lies further to the side of the
                // parting.
                hair.addEllipse(look_.partOnLeft ? cx - 12 : cx - 6, head_.crownY - 5,
                                look_.partOnLeft ? cx + 6 : cx + 12, head_.crownY + 6);
                break;
            case HairStyle::Spiky:
                for (int x = cx - w + 3; x <= cx + w - 3; x += 4) {
                    // Spikes stand four pixels apart on bases five pixels wide, so neighbours
                    // share a pixel and no gap shows. The base sinks with the curve of the skull:
                    // with w 18, dx 15 gives 225 / 36 = 6 rows.
                    const int dx = x - cx, base = head_.crownY + dx * dx / (2 * w);
                    hair.addPolygon({{x - 2, base}, {x, base - 5}, {x + 2, base}});
                }
                break;
            case HairStyle::Curly:
            case HairStyle::Perm:
                // Directions 0 to 8 are the upper half of the ring, from the right over the top to
                // the left. For a perm the lower curls come from paintBackHair.
                addCurls(hair, {cx, head_.eyeY}, w, head_.eyeY - head_.crownY + 1, 3, 0, 8);
                break;
            case HairStyle::Bun:
                hair.addEllipse(cx - 7, head_.crownY - 6, cx + 7, head_.crownY + 4);
                break;
            default:
                break;
        }
        hair.keepWithin(blank().addBox(0, 0, kPortraitWidth - 1, capBottom));
        Shape forehead = blank();
        for (int y = head_.crownY; y <= capBottom; ++y) {
            const int reach = head_.width(y) - (man ? 2 : 0);
            for (int x = cx - reach; x <= cx + reach; ++x)
                if (y >= hairlineAt(x)) forehead.addPixel(x, y);
        }
        hair.cut(forehead);
        paintOutlined(hair, hairTone());
        Shape sheen = blank();
        sheen.addLine({cx - w + 5, head_.crownY + 2}, {cx - w + 9, head_.crownY})
            .addLine({cx - w + 9, head_.crownY}, {cx - 3, head_.crownY - 1});
        // The mask is a copy of the hair without its edge, so the sheen cannot run over the black
        // outline, and hair itself is left as it was.
        sheen.keepWithin(Shape(hair).cut(hair.edge())).paint(canvas_, sheenColour());
        if (look_.hair == HairStyle::SidePart) {
            // The line is drawn for this style alone; the other swept styles show their parting
            // just in the slope from hairlineAt.
            const int partX = look_.partOnLeft ? cx - 8 : cx + 8;
            canvas_.box(partX, head_.crownY - 1, partX, head_.crownY + 4, kBlack);
        }
        if (look_.hair == HairStyle::Ponytail) {
            const int s = look_.partOnLeft ? 1 : 0;
            canvas_.box(side(s, w + 1), head_.crownY + 7, side(s, w + 3), head_.crownY + 9,
                        look_.accentColour);
        }
    }

    // A light in the hair that is none of the four hair colours.
    int sheenColour() const {
        switch (who_.hair) {
            case Hair::Black:
                return kNavy;
            case Hair::Chestnut:
                return kShade;
            case Hair::Blond:
                return kYellow;
            // Grey hair comes here; a bald head has no front hair and does not ask for a sheen.
            default:
                return kLightEdge;
        }
    }

    void paintVeil() {
        if (look_.hair != HairStyle::Veiled) return;
        const Shape face = faceShape();
        const int cx = kCentreX, line = head_.hairlineY;
        const Box band = veilBandBox(head_);
        const auto rows = [this](int top, int bottom) {
            return blank().addBox(0, top, kPortraitWidth - 1, bottom);
        };
        // The veil over the crown, then the white coif round the face: its
        // band across the forehead leaves a fringe of hair showing under it.
        Shape veilCap = blank();
        // The face is added to the ellipse so that no skin is left uncovered at the sides of the
        // crown. The cap ends on the row above the band.
        veilCap.add(face)
            .addEllipse(cx - head_.halfWidth - 3, head_.crownY - 4, cx + head_.halfWidth + 3,
                        line + 4)
            .keepWithin(rows(0, band.top - 1));
        paintOutlined(veilCap, veilColour());
        Shape coif = blank();
        // The four shifted copies together are the face grown by two pixels. Cutting out the face
        // from line - 3 to chinY - 3 leaves a white frame, solid across the forehead and under the
        // chin. What the cap covers is then cut as well, since the coif is painted after it.
        coif.add(face.shifted(-2, 0))
            .add(face.shifted(2, 0))
            .add(face.shifted(0, -2))
            .add(face.shifted(0, 2))
            .cut(Shape(face).keepWithin(rows(line - 3, head_.chinY - 3)))
            .keepWithin(rows(head_.crownY, head_.chinY + 3));
        coif.cut(veilCap);
        coif.paint(canvas_, kWhite);
        Shape fringe = blank();
        // With the hairline at 15 and the eyes at 22 the fringe fills rows 10 to 13. Row 14 is
        // solid up to five pixels from the middle, the columns faceRegions gives for the fringe,
        // and broken into pairs of columns beyond. Strands three pixels wide then follow both
        // edges of the face down to row 19.
        for (int y = band.bottom + 1; y <= line - 2; ++y)
            fringe.addSpan(y, cx - head_.width(y), cx + head_.width(y));
        for (int x = cx - head_.width(line); x <= cx + head_.width(line); ++x)
            if (std::abs(x - cx) <= 5 || (x / 2) % 2 == 0) fringe.addPixel(x, line - 1);
        for (int y = line; y < head_.eyeY - 2; ++y)
            for (int s = 0; s < 2; ++s)
                fringe.addSpan(y, side(s, head_.width(y)), side(s, head_.width(y) - 2));
        fringe.keepWithin(face).paint(canvas_, hairTone());
    }

    void paintGlasses() {
        // A lens is eleven pixels wide and eight rows high, set round the eye's centre without the
        // gaze. Just its edge is collected, so the eye painted earlier stays in view.
        const int top = head_.eyeY - 2, bottom = head_.eyeY + 5;
        Shape frames = blank();
        for (int s = 0; s < 2; ++s) {
            const int ex = head_.eyeX(s);
            Shape lens = blank();
            if (look_.glasses == 0)
                lens.addEllipse(ex - 5, top, ex + 5, bottom);
            else
                lens.addBox(ex - 5, top, ex + 5, bottom)
                    .cut(blank()
                             .addPixel(ex - 5, top)
                             .addPixel(ex + 5, top)
                             .addPixel(ex - 5, bottom)
                             .addPixel(ex + 5, bottom));
            frames.add(lens.edge());
            // The arm runs from the outer edge of the lens to the edge of the face on the eye row.
            const int temple = head_.width(head_.eyeY);
            frames.addSpan(head_.eyeY, side(s, head_.eyeOffset + 5), side(s, temple));
        }
        // The bridge joins the inner edges of the lenses: with eyeOffset 9 it goes from cx - 4 to
        // cx + 4.
        frames.addSpan(head_.eyeY, head_.eyeX(0) + 5, head_.eyeX(1) - 5);
        frames.paint(canvas_, kBlack);
    }

    void paintEarrings() {
        if (look_.hair == HairStyle::Long || look_.hair == HairStyle::Wavy) return;
        // The row paintEars measures from, so the earrings follow the ears. They hang on the two
        // rows below the ear's lower end.
        const int reach = head_.width(head_.eyeY + 3);
        for (int s = 0; s < 2; ++s) {
            const int x = side(s, reach + 1);
            canvas_.box(x - 1, head_.eyeY + 9, x, head_.eyeY + 10,
                        look_.hair == HairStyle::Perm ? kWhite : kYellow);
        }
    }

    Canvas& canvas_;
    const Character& who_;
    // Must stay declared before head_: members are initialised in the order of declaration, and
    // headOf reads look_.
    Look look_;
    Head head_;
};

// A dark skin is the light one a step down the palette: the shade takes the
// brown, the skin the shade.
void darkenSkin(Canvas& canvas) {
    // Both masks are taken before any painting. That keeps the two steps apart; skin already
    // turned to shade would otherwise be found again and go on to brown. The change goes by colour
    // and not by part, so the nose and the ears' lines darken too.
    const Shape shade = canvas.pixelsOf(kShade), skin = canvas.pixelsOf(kSkin);
    shade.paint(canvas, kBrown);
    skin.paint(canvas, kShade);
}

}  // namespace

FaceRegions faceRegions(const Character& character) {
    // Takes the same steps as PortraitPainter, so the boxes move with the drawing, but those
    // written out below repeat the painter's offsets and must be changed along with them. They
    // count from the portrait's top left corner and are filled in whether or not the person has
    // the glasses, moustache or veil, and without regard to a photo.
    const Look look = lookOf(character);
    const Head head = headOf(character, look);
    const int cx = kCentreX, top = head.eyeY;
    FaceRegions r{};
    r.fringe = {cx - 5, head.hairlineY - 3, cx + 5, head.hairlineY - 1};
    r.veilBand = veilBandBox(head);
    for (int s = 0; s < 2; ++s) {
        r.eyes[static_cast<std::size_t>(s)] = {head.eyeX(s) - 3, top, head.eyeX(s) + 3, top + 3};
        r.irises[static_cast<std::size_t>(s)] = irisBox(head, look, s);
        r.ageLines[static_cast<std::size_t>(s)] = ageLineBox(head, s);
    }
    r.glasses = {head.eyeX(0) - 5, top - 2, head.eyeX(1) + 5, top + 5};
    r.upperLip = {cx - 8, head.mouthY - 3, cx + 8, head.mouthY - 1};
    // Narrower than the upper lip, so that it lies within the moustache in each of the three
    // styles.
    r.moustache = {cx - 3, head.mouthY - 3, cx + 3, head.mouthY - 2};
    r.mouth = mouthBox(head);
    // A short chin ends the box early: a thin round face of ordinary height has min(45, 46) = 45,
    // an oval one min(48, 46) = 46.
    r.chin = {cx - 3, head.mouthY + 6, cx + 3, std::min(head.chinY - 1, head.mouthY + 9)};
    r.cheekRow = top + 9;
    return r;
}

void paintPortrait(Screen& screen, int x, int y, const Character& character, bool singing) {
    // A photo's face keeps its mouth shut through the song.
    if (character.photo && !character.photo->portrait.empty()) {
        // The portrait must hold kPortraitWidth * kPortraitHeight colour indices row by row, as
        // its size is not checked here. A photo whose portrait is still empty does not get this
        // far, and the person is drawn from the looks instead.
        for (int row = 0; row < kPortraitHeight; ++row)
            for (int column = 0; column < kPortraitWidth; ++column)
                screen.setPixel(
                    x + column, y + row,
                    character.photo
                        ->portrait[static_cast<std::size_t>(row * kPortraitWidth + column)]);
        return;
    }
    // The canvas carries the offset to (x, y), so the painter can count its rows and columns from
    // 0.
    Canvas canvas(screen, x, y, kPortraitWidth, kPortraitHeight);
    PortraitPainter(canvas, character).paint(singing);
    // Has to come last, since it recolours what the painter has left on the canvas; a photo has
    // returned before this and keeps its own colours.
    if (character.looks.skin == Skin::Dark) darkenSkin(canvas);
}

}  // namespace zk::studio
