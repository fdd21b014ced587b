#pragma once
// The documents of a vehicle card. The office package: the application's unless the user
// picks another with the card's chooser; the card hears of a change (its template list
// depends on the package). A package that is not installed is told where a document is
// made, not on switching.

#include <functional>

class QWidget;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TZOVChooser;
class TZOVLocalProvider;

TZOVLocalProvider *CreateCardOfficeProvider(QWidget *owner, QWidget *chooserParent, TZOVChooser *&chooser,
                                            const std::function<void()> &kindChanged);

// The list of a card's printable templates: description, code, id, change date, author
// and the standard flag.
TZcxGridDBTableView *CreateCardTemplateView(TZcxGrid *grid, TDataSource *templates);
