#include "documents/output/gridreport.h"

#include "controls/zgrid.h"
#include "framework/gridengine.h"
#include "documents/report/bandreport.h"
#include "documents/report/textmeasure.h"

#include <QFont>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using qiro::report::TBand;
using qiro::report::TBandElement;

namespace {

struct GridReportData
{
    TGridReportSetup setup;
    TReportTable table;
    bool hasFooter = false;
    int pictureHeight = 0;
    // Where the bands stand: -4 title, -3 picture, -2 captions, 0.. rows, rows.size() footer.
    int next = -4;
};

QFont gridReportFont(int points, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

TBandElement gridReportText(const QRect &rect, const QString &text, const QFont &font, int alignment)
{
    TBandElement e;
    e.kind = TBandElement::Text;
    e.rect = rect;
    e.text = text;
    e.font = font;
    e.alignment = alignment;
    return e;
}

TBandElement gridReportCell(const QRect &rect, const QString &text, const QFont &font, int alignment)
{
    // A cell: the text inset from a thin frame.
    TBandElement e = gridReportText(rect.adjusted(2, 1, -2, 0), text, font, alignment);
    return e;
}

void gridReportFrame(TBand &band, int width)
{
    TBandElement line;
    line.kind = TBandElement::Line;
    line.horizontal = true;
    line.penWidth = 1;
    line.frameColor = QColor(160, 160, 160);
    line.rect = QRect(0, band.height - 1, width, 0);
    band.elements << line;
}

// A column narrowed to the page wraps its texts at their blanks; a word wider than the
// column (a document number, a code, an amount) would be cut in two. Each column is
// widened to its widest word (a right-aligned cell's whole text, a footer's sums), at
// most a third of the page, and what that adds is taken from the columns that have room
// to spare beyond their own; a page too narrow for every word keeps the shares it had.
void gridReportKeepWordsWhole(const TReportTable &table, std::vector<int> &widths, const QFont &font,
                              const QFont &boldFont, int pageWidth)
{
    const qiro::report::TTextMeasurer &measure = qiro::report::CurrentTextMeasurer();
    const int cap = std::max(8, pageWidth / 3);
    std::vector<int> least(widths.size(), 0);
    const auto need = [&](size_t c, const QFont &f, const QStringList &units) {
        for (const QString &unit : units)
            least[c] = std::max(least[c], int(std::ceil(measure.TextWidth(f, unit))) + 6);
    };
    // A right-aligned cell does not wrap at all; a footer wraps between its labelled
    // sums, each amount's grouped digits on one line.
    static const QRegularExpression groupBlank(QStringLiteral("(?<=\\d) (?=\\d)"));
    for (const TReportTable::Row &r : table.rows) {
        if (r.group)
            continue;
        for (size_t c = 0; c < widths.size() && c < size_t(r.cells.size()); ++c) {
            const QString &text = r.cells.at(qsizetype(c));
            const bool right = c < table.aligns.size() && table.aligns[c] != 0;
            need(c, r.bold ? boldFont : font,
                 right ? QStringList{text.trimmed()} : text.split(u' ', Qt::SkipEmptyParts));
        }
    }
    for (size_t c = 0; c < widths.size() && c < size_t(table.footer.size()); ++c)
        need(c, boldFont,
             QString(table.footer.at(qsizetype(c)))
                 .replace(groupBlank, QString(QChar(0x00A0)))
                 .split(u' ', Qt::SkipEmptyParts));
    // Where the page cannot hold every word, the columns keep their shares of the page.
    int leastTotal = 0, total = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
        least[c] = std::min(least[c], cap);
        leastTotal += least[c];
    }
    if (leastTotal > pageWidth)
        return;
    for (size_t c = 0; c < widths.size(); ++c) {
        widths[c] = std::max(widths[c], least[c]);
        total += widths[c];
    }
    int excess = total - pageWidth;
    const auto shrink = [&](const std::function<bool(size_t)> &may) {
        int available = 0;
        for (size_t c = 0; c < widths.size(); ++c)
            available += may(c) ? widths[c] - least[c] : 0;
        if (excess <= 0 || available <= 0)
            return;
        const double share = std::min(1.0, double(excess) / available);
        for (size_t c = 0; c < widths.size() && excess > 0; ++c) {
            if (!may(c))
                continue;
            const int take = std::min(excess, int(std::ceil((widths[c] - least[c]) * share)));
            widths[c] -= take;
            excess -= take;
        }
    };
    // The room is taken first from the texts that wrap, so that the sums of a footer and
    // the amounts keep theirs where they can.
    shrink([&](size_t c) {
        return (c >= table.aligns.size() || table.aligns[c] == 0) &&
               (c >= size_t(table.footer.size()) || table.footer.at(qsizetype(c)).trimmed().isEmpty());
    });
    shrink([](size_t) { return true; });
}

} // namespace

void BuildGridReport(qiro::report::TZBandReport &report, TZcxGridDBTableView *view, const TGridReportSetup &setup)
{
    TReportTable table;
    std::vector<int> columns;
    for (int i = 0; i < view->VisibleColumnCount(); ++i) {
        TZcxGridDBColumn *c = view->VisibleColumns(i);
        columns.push_back(c->Index());
        table.captions << c->Caption();
        table.widths.push_back(c->Width());
    }

    // Every group expanded while the rows are copied, then as they were.
    qiro::grid::RowEngine &engine = view->Engine();
    std::vector<bool> expanded;
    for (const qiro::grid::Group &g : engine.groups())
        expanded.push_back(g.expanded);
    if (!expanded.empty())
        engine.setAllExpanded(true);
    table.aligns.assign(columns.size(), 0);
    TZcxGridDataModel *model = view->GridModel();
    for (int row = 0; row < engine.displayCount(); ++row) {
        TReportTable::Row r;
        const qiro::grid::DisplayRow line = engine.displayRow(row);
        if (line.group >= 0 && line.footer) {
            // A group's footer prints its sums under their columns.
            for (size_t c = 0; c < columns.size(); ++c)
                r.cells << model->data(model->index(row, columns[c])).toString();
        } else if (line.group >= 0) {
            r.group = true;
            if (!columns.empty())
                r.cells << model->data(model->index(row, columns.front())).toString().trimmed();
        } else {
            for (size_t c = 0; c < columns.size(); ++c) {
                const QVariant value = view->CellValue(row, columns[c]);
                r.cells << view->CellText(row, columns[c]);
                const int type = value.typeId();
                if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong)
                    table.aligns[c] = 1;
            }
        }
        table.rows.push_back(std::move(r));
    }
    if (!expanded.empty()) {
        for (size_t g = 0; g < expanded.size(); ++g)
            engine.setGroupExpanded(int(g), expanded[g]);
        model->reset();
    }
    if (view->OptionsView.Footer) {
        for (int index : columns)
            table.footer << view->FooterText(index);
    }
    BuildTableReport(report, std::move(table), setup);
}

void BuildTableReport(qiro::report::TZBandReport &report, TReportTable table, const TGridReportSetup &setup)
{
    auto data = std::make_shared<GridReportData>();
    data->setup = setup;
    report.Landscape = setup.landscape;
    report.MarginsMm = QMarginsF(12.7, 24.0, 12.7, 12.7);
    report.Invalidate();
    const QRectF body = report.PrintableRect();

    std::vector<int> &widths = table.widths;
    widths.resize(size_t(table.captions.size()), 65);
    table.aligns.resize(widths.size(), 0);
    int total = 0;
    for (int &w : widths) {
        w = std::max(8, w);
        total += w;
    }
    if (total > 0 && (setup.fitToWidth || total > body.width())) {
        const double factor = body.width() / total;
        for (int &w : widths)
            w = std::max(4, int(std::floor(w * factor)));
    }
    const QFont headerFont = gridReportFont(8, true);
    const QFont captionFont = gridReportFont(8, true);
    const QFont cellFont = gridReportFont(8, false);
    gridReportKeepWordsWhole(table, widths, cellFont, captionFont, int(body.width()));
    int usedWidth = 0;
    for (int w : widths)
        usedWidth += w;
    for (const QString &text : std::as_const(table.footer))
        data->hasFooter = data->hasFooter || !text.isEmpty();
    data->pictureHeight = int(body.height() * 0.7);
    data->table = std::move(table);

    const QFont titleFont = gridReportFont(std::max(4, setup.reportTitleSize), true);
    const qiro::report::TTextMeasurer &m = qiro::report::CurrentTextMeasurer();
    const int headerLine = int(std::lround(m.LineHeight(headerFont)));
    const int cellHeight = int(std::lround(m.LineHeight(cellFont))) + 4;
    const int pageWidth = int(body.width());

    report.PageHeader = [data, headerFont, headerLine, pageWidth](TBand &band, int page, int pageCount) {
        const TGridReportSetup &s = data->setup;
        const int lines = int(std::max({s.headerLeft.size(), s.headerRight.size(), qsizetype(1)}));
        band.height = lines * headerLine + headerLine / 2;
        const int third = pageWidth / 3;
        QString right = s.headerRight.join(QLatin1Char('\n'));
        right.replace(QStringLiteral("[Total Pages]"), QString::number(pageCount));
        right.replace(QStringLiteral("[Page #]"), QString::number(page + 1));
        band.elements << gridReportText(QRect(0, 0, third, band.height), s.headerLeft.join(QLatin1Char('\n')),
                                        headerFont, 0)
                      << gridReportText(QRect(third, 0, third, band.height), s.headerCentre, headerFont, 2)
                      << gridReportText(QRect(2 * third, 0, pageWidth - 2 * third, band.height), right, headerFont, 1);
    };

    report.NeedData = [data, captionFont, cellFont, titleFont, cellHeight, usedWidth, pageWidth](TBand &band) {
        const int rowCount = int(data->table.rows.size());
        if (data->next == -4) {
            data->next = -3;
            if (!data->setup.reportTitle.isEmpty()) {
                // A list's criteria can be longer than a line: they wrap within the page,
                // and the band grows to hold them.
                QString wrapped;
                int height = 0;
                qiro::report::WrapLabelText(qiro::report::CurrentTextMeasurer(), titleFont,
                                            data->setup.reportTitle, pageWidth - 4, wrapped, height);
                band.height = height + 6;
                band.elements << gridReportText(QRect(0, 0, pageWidth, band.height), wrapped, titleFont, 2);
                return true;
            }
        }
        if (data->next == -3) {
            data->next = -2;
            const QImage &picture = data->table.picture;
            if (!picture.isNull() && picture.width() > 0) {
                // As wide as the page, at most as high as most of it.
                int width = pageWidth;
                int height = int(std::lround(double(width) * picture.height() / picture.width()));
                if (height > data->pictureHeight) {
                    width = int(std::lround(double(width) * data->pictureHeight / height));
                    height = data->pictureHeight;
                }
                band.height = height + 6;
                TBandElement e;
                e.kind = TBandElement::Picture;
                e.rect = QRect(0, 0, width, height);
                e.picture = picture;
                band.elements << e;
                return true;
            }
        }
        if (data->next == -2) {
            data->next = 0;
            band.height = cellHeight;
            band.color = QColor(230, 230, 230);
            band.repeatOnNewPage = true;
            int x = 0;
            // A caption stands as its column's values do: over right-aligned amounts, at the right.
            for (qsizetype c = 0; c < data->table.captions.size(); ++c) {
                band.elements << gridReportCell(QRect(x, 0, data->table.widths[size_t(c)], cellHeight),
                                                data->table.captions.at(c), captionFont,
                                                data->table.aligns[size_t(c)]);
                x += data->table.widths[size_t(c)];
            }
            gridReportFrame(band, usedWidth);
            return true;
        }
        if (data->next < rowCount) {
            const TReportTable::Row &r = data->table.rows[size_t(data->next++)];
            band.height = cellHeight;
            if (r.group) {
                band.color = QColor(242, 242, 242);
                band.elements << gridReportCell(QRect(0, 0, usedWidth, cellHeight), r.cells.value(0), captionFont, 0);
            } else {
                // A text longer than its column wraps within it, and the row grows to hold it.
                const qiro::report::TTextMeasurer &measure = qiro::report::CurrentTextMeasurer();
                const QFont &font = r.bold ? captionFont : cellFont;
                QStringList texts = r.cells.mid(0, qsizetype(data->table.widths.size()));
                // A tree's node stands in by its level: the blanks the files lead with
                // would be lost in the wrapping, so the cell's text is inset instead.
                int inset = 0;
                if (r.indent > 0 && !texts.isEmpty()) {
                    const int level = int(std::lround(measure.TextWidth(font, QStringLiteral("    "))));
                    inset = std::min(r.indent * std::max(8, level), data->table.widths[0] / 2);
                    QString &first = texts[0];
                    qsizetype lead = 0;
                    while (lead < first.size() && first.at(lead) == QLatin1Char(' '))
                        ++lead;
                    first.remove(0, lead);
                }
                const auto cellWidth = [&](qsizetype c) { return data->table.widths[size_t(c)] - (c == 0 ? inset : 0); };
                for (qsizetype c = 0; c < texts.size(); ++c) {
                    if (data->table.aligns[size_t(c)] != 0)
                        continue;
                    QString wrapped;
                    int height = 0;
                    qiro::report::WrapLabelText(measure, font, texts.at(c), cellWidth(c) - 4, wrapped, height);
                    texts[c] = wrapped;
                    band.height = std::max(band.height, height + 4);
                }
                int x = 0;
                for (qsizetype c = 0; c < texts.size(); ++c) {
                    const int left = x + (c == 0 ? inset : 0);
                    band.elements << gridReportCell(QRect(left, 0, cellWidth(c), band.height), texts.at(c), font,
                                                    data->table.aligns[size_t(c)]);
                    x += data->table.widths[size_t(c)];
                }
            }
            if (data->setup.gridLines)
                gridReportFrame(band, usedWidth);
            return true;
        }
        if (data->next == rowCount && data->hasFooter) {
            ++data->next;
            band.height = cellHeight;
            // A footer wider than its column (labelled sums side by side) wraps within it,
            // and the row grows to hold it; an amount's grouped digits stay on one line.
            const qiro::report::TTextMeasurer &measure = qiro::report::CurrentTextMeasurer();
            static const QRegularExpression groupBlank(QStringLiteral("(?<=\\d) (?=\\d)"));
            const QChar keep(0x00A0);
            // An amount too wide for its narrow column is printed smaller, never broken.
            static const QRegularExpression amount(QStringLiteral("^[-+]?[\\d\\x{00A0}]+([.,]\\d+)?$"));
            QStringList texts;
            QList<QFont> fonts;
            for (qsizetype c = 0; c < data->table.footer.size(); ++c) {
                QString text = data->table.footer.at(c);
                text.replace(groupBlank, QString(keep));
                const int room = data->table.widths[size_t(c)] - 4;
                const double wide = measure.TextWidth(captionFont, text);
                if (room > 0 && wide > room && amount.match(text).hasMatch()) {
                    QFont smaller = captionFont;
                    smaller.setPointSizeF(std::max(4.0, captionFont.pointSizeF() * room / wide));
                    fonts << smaller;
                    texts << text.replace(keep, u' ');
                    continue;
                }
                QString wrapped;
                int height = 0;
                qiro::report::WrapLabelText(measure, captionFont, text, room, wrapped, height);
                QStringList lines = wrapped.split(u'\n');
                for (QString &line : lines)
                    line = line.trimmed().replace(keep, u' ');
                texts << lines.join(u'\n');
                fonts << captionFont;
                band.height = std::max(band.height, height + 4);
            }
            int x = 0;
            for (qsizetype c = 0; c < texts.size(); ++c) {
                band.elements << gridReportCell(QRect(x, 0, data->table.widths[size_t(c)], band.height),
                                                texts.at(c), fonts.at(c), 1);
                x += data->table.widths[size_t(c)];
            }
            return true;
        }
        return false;
    };
    // A second run of the report starts at its beginning.
    report.BeforePrint = [data] { data->next = -4; };
}
