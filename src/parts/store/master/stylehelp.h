#pragma once
// The colour legend a list opens from its "?" button: one line per style the list
// colours its rows with, painted in that style and labelled with its meaning.

#include "controls/zform.h"

#include <QStringList>

#include <memory>

class TDataSource;
class TZButton;
class TZMemTable;
class TZcxGridDBTableView;

class Tstyle_help_frm : public TZForm
{
    Q_OBJECT
public:
    // ids: style type ids as decimal texts, in the order of the lines; names: the
    // labels at the same positions (empty or missing: the style sheet's own name).
    Tstyle_help_frm(const QStringList &ids, const QStringList &names, QWidget *owner = nullptr);
    ~Tstyle_help_frm() override;

    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_cancel = nullptr;

    TZMemTable *q_lines() const { return m_lines.get(); }

private:
    std::unique_ptr<TZMemTable> m_lines;
    std::unique_ptr<TDataSource> m_source;
};

// Shows the legend modally. An id that is not a decimal integer is an error of the
// caller; an id the active style sheet does not have gives no line.
void ShowStyleHelp(const QStringList &ids, const QStringList &names = {}, QWidget *owner = nullptr);
