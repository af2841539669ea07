/*
 * Paints a help page from a fixed table of texts and gives the name of its file. helpPage draws on
 * a scratch screen of its own, at the coordinates the layout gives, and cuts the help area out at
 * the end. The board goes on first, then the title, the text and the buttons, later paint covering
 * earlier. No state is kept here between calls, so the pages can be made in any order.
 */
#include "studio/help_pages.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "machine/cp850.h"
#include "machine/screen.h"
#include "studio/layout.h"
#include "studio/palette.h"
#include "studio/widgets.h"

namespace zk::studio {
namespace {

using namespace zk::literals;

struct PageText {
    std::string_view title;
    std::array<std::string_view, 8> lines;
};

// What wins, in the order a first game needs it: the goal and the race to
// name, the turn (ask, fold, guess at once when one face is left), the
// mouse, and the computer's questions with what the levels change.
constexpr std::array<PageText, kHelpPageCount> kPages{{
    {"¿CÓMO SE GANA?"_cp,
     {"Tú y el ordenador elegís en"_cp, "secreto a uno de los 28 profes."_cp,
      "Por turnos, preguntáis algo"_cp, "que se contesta sí o no."_cp,
      "Gana quien nombre antes al del"_cp, "otro. Si fallas, pierdes. El"_cp,
      "ordenador nombra al tuyo en"_cp, "cuanto le queda una sola cara."_cp}},
    {"TU TURNO"_cp,
     {"Pulsa un botón de PREGUNTAS:"_cp, "una sola pregunta por turno."_cp,
      "Tumba las caras que ya no"_cp, "pueden ser, o deja que TUMBAR"_cp,
      "SOLO lo haga por ti. ¿Queda"_cp, "una? ¡ADIVINAR! ahora mismo,"_cp,
      "en el mismo turno. Si no, pasa"_cp, "el turno: la barra de arriba."_cp}},
    {"LOS BOTONES DEL RATÓN"_cp,
     {"DERECHO: menús con todas las"_cp, "preguntas y ¡ADIVINAR!; tras"_cp,
      "la respuesta, pasa el turno."_cp, "LOS DOS: ¿quién empieza? Tú,"_cp,
      "él, una vez cada uno o a cara"_cp, "o cruz."_cp, "VER FICHA: los datos de uno."_cp,
      "TABLERO RIVAL: lo que le queda."_cp}},
    {"CUANDO PREGUNTA ÉL"_cp,
     {"Contesta SÍ o NO en la línea"_cp, "de arriba, o con las teclas S"_cp,
      "y N (H y M: hombre o mujer)."_cp, "RESPONDER SOLO contesta por ti."_cp,
      "NIVEL 1-6: cuanto más alto,"_cp, "más a menudo hace él la mejor"_cp,
      "pregunta. En el 6, siempre."_cp, "TANTEO: victorias por nivel."_cp}},
}};

enum class Arrow { Left, Right, Leave };

// The shapes use the face's own coordinates, where w and h are its last column and row. Left is
// Right mirrored, each x becoming w - x: the base at 5 moves to w - 5 and the tip at w - 4 to 4.
void paintArrowButton(Screen& s, const Rect& button, Arrow arrow) {
    drawButton(s, button, kGrey, kBlack);
    const Rect face = buttonFace(button);
    Canvas c = canvasOver(s, face);
    Shape shape(face.width(), face.height());
    const int w = face.width() - 1, h = face.height() - 1;
    switch (arrow) {
        case Arrow::Right:
            shape.addPolygon({{5, 3}, {w - 4, h / 2}, {5, h - 3}});
            break;
        case Arrow::Left:
            shape.addPolygon({{w - 5, 3}, {4, h / 2}, {w - 5, h - 3}});
            break;
        case Arrow::Leave:
            shape.addLine({5, 5}, {w - 5, h - 5}, 3).addLine({w - 5, 5}, {5, h - 5}, 3);
            break;
    }
    shape.paint(c, arrow == Arrow::Leave ? kRed : kNavy);
}

}  // namespace

// Pages count from 1; 0 or 5 makes at() throw std::out_of_range before anything is painted.
ImageBlock helpPage(int page) {
    const PageText& text = kPages.at(static_cast<std::size_t>(page - 1));
    const Rect& area = kHelpPage;
    Screen s;
    fillWood(s, area, page);
    s.drawBox(area.x1, area.y1, area.x2, area.y2, kBlack);
    const Rect board{area.x1 + 6, area.y1 + 6, area.x2 - 6, area.y2 - 6};
    drawSunkenBox(s, board, kGreen);
    drawTextCentred(s, {board.x1, board.y1 + 3, board.x2, board.y1 + 18}, text.title, kYellow,
                    {.bold = true});
    int y = board.y1 + 23;
    for (const std::string_view line : text.lines) {
        drawText(s, board.x1 + 6, y, line, kWhite);
        // A button's name before a colon stands out in yellow chalk.
        const std::string_view name = line.substr(0, line.find(':'));
        // Plain lowercase before the colon rules a line out: "NIVEL 1-6: cuanto" gets a yellow
        // "NIVEL 1-6", while "el turno: la barra" stays white. Without a colon, name is the whole
        // line and the sizes match.
        if (name.size() < line.size() &&
            std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            drawText(s, board.x1 + 6, y, name, kYellow);
        y += 15;
    }
    // Page 2 reads "2/4". There is no closing zero, so the text is passed with its length, 3.
    const char number[] = {static_cast<char>('0' + page), '/',
                           static_cast<char>('0' + kHelpPageCount)};
    drawText(s, board.x1 + 6, kHelpNext.y1 + 6, {number, 3}, kYellow);
    // The last page has no next one, so the cross takes the arrow's place on the same button.
    paintArrowButton(s, kHelpNext, page == kHelpPageCount ? Arrow::Leave : Arrow::Right);
    if (page > 1) paintArrowButton(s, kHelpBack, Arrow::Left);
    return s.captureBlock(area.x1, area.y1, area.x2, area.y2);
}

// The page stands twice as a single digit, which holds up to page 9; the range is not checked
// here.
std::string helpPageFile(int page) {
    const char digit = static_cast<char>('0' + page);
    return std::string("ayu") + digit + digit + "_1.GGP";
}

}  // namespace zk::studio
