#pragma once
// The caption of a grid's level: a line above the grid's view that names what the view
// lists (a grouped report its account and period). An empty caption hides it.

#include <QString>

class QLabel;
class TZcxGrid;

QString GridLevelCaption(const TZcxGrid *grid);
void SetGridLevelCaption(TZcxGrid *grid, const QString &caption);
// The caption's line; null while the grid has never had a caption.
QLabel *GridLevelCaptionLabel(const TZcxGrid *grid);
