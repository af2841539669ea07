#include "studio/help_pages.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/cp850.h"
#include "platform/screen.h"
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

constexpr std::array<PageText, kHelpPageCount> kPages{{
    {"¿CÓMO SE JUEGA?"_cp,
     {"Tú y el ordenador elegís en"_cp, "secreto a uno de los 28"_cp,
      "profesores del colegio. Por"_cp, "turnos, cada uno pregunta algo"_cp,
      "que se responde con sí o no."_cp, "Tumba las caras que ya no"_cp,
      "pueden ser. ¡Gana quien"_cp, "adivine primero al del otro!"_cp}},
    {"TU TURNO"_cp,
     {"Pregunta con un botón de la"_cp, "derecha, o con el botón"_cp,
      "derecho del ratón y sus menús."_cp, "Solo una pregunta por turno."_cp,
      "Después tumba caras y pulsa la"_cp, "barra de arriba (o el botón"_cp,
      "derecho) para pasar el turno."_cp, "¿Lo sabes? Pulsa ¡ADIVINAR!"_cp}},
    {"LOS BOTONES"_cp,
     {"NIVELES 1-6: lo bien que"_cp, "pregunta el ordenador."_cp, "TUMBAR SOLO: tumba por ti."_cp,
      "RESPONDER SOLO: contesta por"_cp, "ti las preguntas del rival."_cp,
      "ELEGIR AL AZAR: la suerte"_cp, "elige tu personaje."_cp, "VER FICHA: los datos de uno."_cp}},
    {"SI PREGUNTA EL ORDENADOR"_cp,
     {"Pulsa SÍ o NO en la línea de"_cp, "arriba, o las teclas S y N"_cp,
      "(H y M: hombre o mujer)."_cp, "¡No vale mentir!"_cp, "Los dos botones del ratón a"_cp,
      "la vez: ¿quién empieza?"_cp, "Si esperas mucho, los profes"_cp, "se ponen a hablar."_cp}},
}};

enum class Arrow { Left, Right, Leave };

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
        if (name.size() < line.size() &&
            std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            drawText(s, board.x1 + 6, y, name, kYellow);
        y += 15;
    }
    const char number[] = {static_cast<char>('0' + page), '/',
                           static_cast<char>('0' + kHelpPageCount)};
    drawText(s, board.x1 + 6, kHelpNext.y1 + 6, {number, 3}, kYellow);
    paintArrowButton(s, kHelpNext, page == kHelpPageCount ? Arrow::Leave : Arrow::Right);
    if (page > 1) paintArrowButton(s, kHelpBack, Arrow::Left);
    return s.captureBlock(area.x1, area.y1, area.x2, area.y2);
}

std::string helpPageFile(int page) {
    const char digit = static_cast<char>('0' + page);
    return std::string("ayu") + digit + digit + "_1.GGP";
}

}  // namespace zk::studio
