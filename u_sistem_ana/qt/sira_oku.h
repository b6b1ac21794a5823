// The header's sort arrow: up for ascending, down for descending, as
// Explorer, the Win32 window and the dashboard draw it, whatever the style.
// QHeaderView hands an ascending order to the style as SortDown, which
// Fusion on Linux draws as a down arrow; this style draws the arrow itself
// with the base style's own up and down arrows and leaves the rest to it.
#pragma once

#include <QProxyStyle>

class QHeaderView;

class TSiraOkuBicemi : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawPrimitive(PrimitiveElement AOge, const QStyleOption* ASecenek, QPainter* ATuval,
                     const QWidget* AW) const override;
};

// Gives AListe's header the style above over the application's style (owned
// by the header).
void SiraOkunuKur(QHeaderView* ABaslik);
