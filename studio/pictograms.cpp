/*
 * Draws the small picture for each question on a square canvas. paintPictogram opens the canvas at
 * the given spot, looks the question up in a table of painters and runs the one it finds; the
 * heads share one painter and the eyes another, each taking a colour. The painters build shapes on
 * a fresh blank() and paint them from back to front, so the order of the paint calls decides what
 * covers what. Nothing clears the canvas first, so the old pixels stay wherever no shape falls.
 */
#include "studio/pictograms.h"

#include <array>
#include <functional>

#include "studio/paint.h"
#include "studio/palette.h"

namespace zk::studio {
namespace {

// An empty mask of the canvas's own size. add, cut and keepWithin change the shape they are called
// on, which is why painters write Shape(face) to work on a copy when the original is needed again.
Shape blank() {
    return Shape(kPictogramSize, kPictogramSize);
}

// ---- People ----

void sexes(Canvas& c) {
    // A man and a woman as the signs on a door show them.
    blank()
        .addEllipse(3, 1, 8, 6)
        .addBox(2, 8, 9, 15)
        .addBox(3, 16, 4, 22)
        .addBox(7, 16, 8, 22)
        .paint(c, kNavy);
    blank()
        .addEllipse(15, 1, 20, 6)
        .addPolygon({{15, 8}, {20, 8}, {23, 17}, {12, 17}})
        .addBox(15, 18, 16, 22)
        .addBox(19, 18, 20, 22)
        .paint(c, kRed);
}

// A head and shoulders; the hair, when there is any, behind and above the face.
void head(Canvas& c, int hair) {
    blank().addPolygon({{1, 23}, {5, 20}, {18, 20}, {22, 23}}).paint(c, kNavy, kBlack);
    // A negative hair means a bald head. The mass of hair is kept as a shape because the fringe is
    // cut from it later.
    const Shape mass = blank().addEllipse(3, 1, 20, 19);
    if (hair >= 0) mass.paint(c, hair, kBlack);
    // Without hair the head itself is as large as a head of hair.
    const Shape face =
        hair >= 0 ? blank().addEllipse(6, 5, 17, 21) : blank().addEllipse(5, 2, 18, 21);
    face.paint(c, kSkin, kBlack);
    if (hair >= 0) {
        // The top of the hair down to row 8 goes on again over the face, with two points hanging
        // to row 11. Cutting it from mass keeps its outer rim on that of the hair behind.
        Shape fringe = Shape(mass).keepWithin(blank().addBox(0, 0, 23, 8));
        fringe.addPolygon({{7, 8}, {10, 8}, {8, 11}}).addPolygon({{13, 8}, {17, 8}, {16, 11}});
        fringe.paint(c, hair, kBlack);
        if (hair == kGrey)
            blank().addLine({7, 4}, {11, 3}).addLine({13, 3}, {16, 5}).paint(c, kWhite);
    } else {
        blank()
            .addLine({8, 6}, {11, 4})
            .addLine({8, 7}, {9, 6})
            .paint(c, kWhite);  // the shine of the dome
        Shape(face).keepWithin(blank().addBox(0, 10, 7, 16).addBox(16, 10, 23, 16)).paint(c, kGrey);
        // The grey sides have just covered part of the face's outline, so the outline is drawn
        // again.
        face.edge().paint(c, kBlack);
    }
    blank().addBox(9, 12, 9, 13).addBox(14, 12, 14, 13).paint(c, kBlack);
    blank().addBox(10, 17, 13, 17).paint(c, kRed);
}

// A face seen close, for what grows on it.
Shape bigFace(Canvas& c) {
    // The ellipse runs to row 27 while the canvas ends at row 23, so the chin falls outside and
    // the face fills the picture. The shape is returned so that beard can clip to it.
    Shape face = blank().addEllipse(2, 0, 21, 27);
    face.paint(c, kSkin, kBlack);
    blank().addBox(7, 7, 8, 8).addBox(15, 7, 16, 8).paint(c, kBlack);
    blank().addPolygon({{11, 8}, {12, 8}, {14, 13}, {10, 13}}).paint(c, kShade);
    return face;
}

void moustache(Canvas& c) {
    bigFace(c);
    blank()
        .addPolygon({{3, 19},
                     {6, 15},
                     {11, 15},
                     {12, 16},
                     {13, 15},
                     {18, 15},
                     {21, 19},
                     {17, 18},
                     {12, 18},
                     {7, 18}})
        .paint(c, kBlack);
    blank().addBox(10, 21, 13, 21).paint(c, kRed);
}

void beard(Canvas& c) {
    const Shape face = bigFace(c);
    // The beard is the face from row 13 down plus two strips up the sides to row 6. Clipping
    // copies of the face keeps the hair from spilling past the cheeks.
    Shape beard = Shape(face).keepWithin(blank().addBox(0, 13, 23, 23));
    beard.add(Shape(face).keepWithin(blank().addBox(0, 6, 4, 13).addBox(19, 6, 23, 13)));
    // Opens a hole for the mouth before painting, so the black outline runs round the hole too;
    // the lips then go on the skin that shows through.
    beard.cut(blank().addEllipse(8, 16, 15, 20));
    beard.paint(c, kBrown, kBlack);
    blank().addBox(10, 17, 13, 18).paint(c, kRed);
}

void fat(Canvas& c) {
    // Round as a ball, on two short legs, arms akimbo.
    blank().addBox(6, 20, 9, 23).addBox(14, 20, 17, 23).paint(c, kNavy, kBlack);
    blank().addEllipse(0, 11, 4, 16).addEllipse(19, 11, 23, 16).paint(c, kSkin, kBlack);
    const Shape body = blank().addEllipse(2, 6, 21, 22);
    body.paint(c, kPlum, kBlack);
    // The belt is a two-row slice of the body without its edge, so the black outline of the body
    // stays unbroken.
    Shape(body).keepWithin(blank().addBox(0, 16, 23, 17)).cut(body.edge()).paint(c, kBrown);
    blank().addBox(11, 16, 12, 17).paint(c, kGold);
    blank().addEllipse(7, 0, 16, 9).paint(c, kSkin, kBlack);
    blank().addPixel(10, 4).addPixel(13, 4).addBox(10, 7, 13, 7).paint(c, kBlack);
}

void veryShort(Canvas& c) {
    // A tall colleague beside a short one, and an arrow down at the short one.
    blank()
        .addEllipse(2, 0, 6, 4)
        .addBox(1, 6, 7, 15)
        .addBox(2, 16, 3, 23)
        .addBox(5, 16, 6, 23)
        .paint(c, kDarkEdge);
    blank()
        .addEllipse(15, 12, 19, 16)
        .addBox(14, 17, 20, 20)
        .addBox(15, 21, 16, 23)
        .addBox(18, 21, 19, 23)
        .paint(c, kNavy);
    // The arrow's tip ends at row 10, just clear of the short figure's head, which starts at row
    // 12.
    blank().addBox(16, 1, 18, 5).addPolygon({{13, 6}, {21, 6}, {17, 10}}).paint(c, kRed);
}

void funny(Canvas& c) {
    blank().addEllipse(1, 1, 22, 22).paint(c, kYellow, kBlack);
    blank()
        .addLine({6, 9}, {8, 7})
        .addLine({8, 7}, {10, 9})
        .addLine({13, 9}, {15, 7})
        .addLine({15, 7}, {17, 9})
        .paint(c, kBlack);
    blank().addPolygon({{5, 12}, {18, 12}, {15, 18}, {8, 18}}).paint(c, kRed, kBlack);
    blank().addBox(7, 13, 16, 13).paint(c, kWhite);
}

void veteran(Canvas& c) {
    // A medal for long service.
    blank().addPolygon({{4, 0}, {9, 0}, {12, 9}, {9, 10}}).paint(c, kRed, kBlack);
    blank().addPolygon({{14, 0}, {19, 0}, {14, 10}, {11, 9}}).paint(c, kNavy, kBlack);
    // The disc comes after the ribbons and hides their lower ends, which reach rows 9 and 10.
    blank().addEllipse(4, 8, 19, 23).paint(c, kGold, kBrown);
    blank()
        .addPolygon({{12, 10},
                     {13, 14},
                     {17, 14},
                     {14, 17},
                     {15, 21},
                     {12, 18},
                     {8, 21},
                     {9, 17},
                     {6, 14},
                     {10, 14}})
        .paint(c, kYellow, kBrown);
}

void religious(Canvas& c) {
    blank()
        .addPolygon({{2, 23}, {6, 12}, {17, 12}, {21, 23}})
        .addEllipse(5, 1, 18, 17)
        .paint(c, kBlack);
    // Two nested ellipses: the skin one is smaller at the top and sides but shares the bottom row,
    // so the white shows as a band over the brow and down the cheeks.
    blank().addEllipse(7, 3, 16, 14).paint(c, kWhite);
    blank().addEllipse(8, 5, 15, 14).paint(c, kSkin);
    blank().addPixel(10, 9).addPixel(13, 9).paint(c, kBlack);
    blank().addBox(11, 16, 12, 22).addBox(9, 18, 14, 19).paint(c, kWhite);
}

// ---- Eyes and glasses ----

void eye(Canvas& c, int iris) {
    blank()
        .addLine({3, 6}, {7, 3}, 2)
        .addLine({7, 3}, {16, 3}, 2)
        .addLine({16, 3}, {20, 6}, 2)
        .paint(c, kBlack);
    const Shape white = blank().addPolygon({{1, 13}, {7, 8}, {16, 8}, {22, 13}, {16, 18}, {7, 18}});
    white.paint(c, kWhite, kBlack);
    Shape ring = blank().addEllipse(7, 8, 16, 17);
    // keepWithin clips the ring itself, so the edge taken on the next line follows the lids as
    // well as the circle.
    ring.keepWithin(white).paint(c, iris);
    ring.edge().keepWithin(white).paint(c, kBlack);
    blank().addEllipse(10, 10, 13, 14).paint(c, kBlack);
    // The glint overlaps the pupil at column 13 and so must come after it. With a black iris it is
    // what still stands out inside the dark disc.
    blank().addBox(13, 10, 14, 11).paint(c, kWhite);
    // The iris starts on row 8, the same row as the upper rim, so the rim is drawn last to close
    // over it.
    white.edge().paint(c, kBlack);
}

void glasses(Canvas& c) {
    for (const int left : {0, 13}) {
        const Shape lens = blank().addEllipse(left + 1, 7, left + 10, 16);
        lens.paint(c, kLightEdge);
        blank().addLine({left + 3, 13}, {left + 7, 9}).paint(c, kWhite);
        Shape frame = lens.edge();
        // Adds the edge of what is left inside the first edge, which makes the frame two pixels
        // thick.
        frame.add(Shape(lens).cut(frame).edge());
        frame.paint(c, kBlack);
    }
    blank().addBox(10, 10, 13, 11).addBox(0, 9, 1, 10).addBox(22, 9, 23, 10).paint(c, kBlack);
}

// ---- Subjects ----

void marias(Canvas& c) {
    // Drawing, music, gym and the workshop: the painter's palette.
    const Shape palette = blank().addEllipse(0, 3, 23, 20).cut(blank().addEllipse(4, 12, 8, 16));
    palette.paint(c, kShade, kBrown);
    blank().addEllipse(6, 5, 9, 8).paint(c, kRed, kBlack);
    blank().addEllipse(11, 4, 14, 7).paint(c, kSky, kBlack);
    blank().addEllipse(16, 6, 19, 9).paint(c, kYellow, kBlack);
    blank().addEllipse(15, 12, 18, 15).paint(c, kGreen, kBlack);
    blank().addLine({12, 22}, {21, 13}, 2).paint(c, kNavy);
    blank().addLine({21, 13}, {23, 11}, 2).paint(c, kBlack);
}

void sciences(Canvas& c) {
    // Neck and body form one shape before painting, so no outline runs between them.
    const Shape glass = blank()
                            .addBox(9, 2, 14, 8)
                            .addPolygon({{9, 8}, {14, 8}, {21, 20}, {19, 22}, {4, 22}, {2, 20}});
    glass.paint(c, kWhite, kBlack);
    // The liquid is the flask from row 14 down without its edge, which leaves the glass outline
    // standing.
    Shape(glass).cut(glass.edge()).keepWithin(blank().addBox(0, 14, 23, 23)).paint(c, kBrightGreen);
    blank().addPixel(8, 18).addPixel(12, 16).addPixel(15, 19).addPixel(11, 20).paint(c, kWhite);
    blank().addBox(8, 1, 15, 2).paint(c, kBlack);
    blank().addPixel(16, 0).addPixel(18, 2).paint(c, kBrightGreen);
}

void letters(Canvas& c) {
    blank().addBox(2, 3, 15, 22).paint(c, kWhite, kBlack);
    Shape lines = blank();
    for (int y = 7; y <= 19; y += 3) lines.addBox(4, y, 13, y);
    lines.paint(c, kNavy);
    blank()
        .addPolygon({{22, 0}, {20, 1}, {14, 12}, {13, 15}, {16, 12}, {21, 5}})
        .paint(c, kLightEdge, kDarkEdge);
    blank().addLine({13, 15}, {11, 19}).paint(c, kBlack);
}

void religion(Canvas& c) {
    blank().addBox(17, 3, 21, 22).paint(c, kWhite, kBlack);  // the pages
    // The cover hides the pages except for columns 19 to 21 and their bottom row, 22.
    blank().addBox(3, 1, 18, 21).paint(c, kBrown, kBlack);
    blank().addBox(4, 2, 4, 20).paint(c, kShade);
    blank().addBox(10, 5, 12, 18).addBox(6, 8, 16, 10).paint(c, kGold);
}

}  // namespace

void paintPictogram(Screen& screen, int x, int y, int question) {
    Canvas c(screen, x, y, kPictogramSize, kPictogramSize);
    using Paint = std::function<void(Canvas&)>;
    const auto hair = [](int colour) { return [colour](Canvas& c) { head(c, colour); }; };
    const auto eyes = [](int colour) { return [colour](Canvas& c) { eye(c, colour); }; };
    // The order is the numbering of the questions, so entries must not be moved: question 6 reads
    // index 5, hair(-1), the bald head, and question 9 reads index 8, the blue eye.
    const std::array<Paint, 21> kByQuestion{
        sexes,        hair(kBlack), hair(kBrown), hair(kGold), hair(kGrey), hair(-1), eyes(kBlack),
        eyes(kBrown), eyes(kSky),   glasses,      moustache,   beard,       fat,      veryShort,
        funny,        veteran,      religious,    marias,      sciences,    letters,  religion};
    // Questions outside 1..21 throw std::out_of_range: 0 becomes a huge index in the cast, and 22
    // asks for index 21, one past the end.
    kByQuestion.at(static_cast<std::size_t>(question - 1))(c);
}

}  // namespace zk::studio
