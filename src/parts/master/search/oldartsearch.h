#pragma once
// The parts exchange of the importer ("Burza ND"): what other dealers offer for a part
// number, asked through the importer connection.

#include "controls/zform.h"

#include <memory>

class TDataSource;
class TZButton;
class TZEdit;
class TZMemTable;
class TZcxGridDBTableView;

class Toldart_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Toldart_search_frm(QWidget *owner = nullptr);
    ~Toldart_search_frm() override;

    TZEdit *e_art_number = nullptr;
    TZButton *btn_search = nullptr, *btn_exit = nullptr;
    TZcxGridDBTableView *dbg_items = nullptr;
    TZMemTable *mem_items() const { return m_items.get(); }

    // Asks the exchange for the typed number; the rows replace the earlier ones.
    void btn_searchClick();

private:
    std::unique_ptr<TZMemTable> m_items;
    std::unique_ptr<TDataSource> m_source;
};

// Shows the exchange search modally with the number (may be empty), searching at once
// when there is one.
void ShowOldArticlesSearch(const QString &partNumber);
