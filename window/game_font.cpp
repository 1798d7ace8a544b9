// game_font.cpp: the window's Japanese sans-serif face.
#include "game_font.h"

namespace kyoso {

QStringList JapaneseFamilies() {
    return {
        QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
        QStringLiteral("VL PGothic"),      QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("IPAexGothic"),     QStringLiteral("TakaoPGothic"),
    };
}

QFont GameFont(const Face& face) {
    QFont font;
    font.setFamilies(JapaneseFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(face.points);
    font.setBold(face.bold);
    return font;
}

}  // namespace kyoso
