// One routine per fruit. Each paints in its own design box, which is the
// pixel size given by fruitPictureSize(); paintFruit() scales it to fit.
#pragma once

#include <QPainter>

namespace paint {

void paintApple(QPainter &p);
void paintPear(QPainter &p);
void paintPomegranate(QPainter &p);

void paintApricot(QPainter &p);
void paintPeach(QPainter &p);
void paintPlum(QPainter &p);

void paintLemon(QPainter &p);
void paintLime(QPainter &p);
void paintOrange(QPainter &p);

void paintBlackberry(QPainter &p);
void paintBlueberry(QPainter &p);
void paintGrape(QPainter &p);
void paintRaspberry(QPainter &p);
void paintStrawberry(QPainter &p);

void paintBanana(QPainter &p);

} // namespace paint
