/*
 * Defines five fixed trees of statistics lines and turns a chosen line into the arguments of a
 * server call. Each tree is a flat list whose nodes name their parent by index, so nodes are only
 * appended and parents come first. A node carries a query family with either block numbers or a
 * sales filter; VhcBmiMethod picks the server method from the family and VhcBmiParams lays out the
 * matching arguments. Totals are not added up here: they carry the combined blocks or a wider
 * filter and are queried like other lines.
 */
#include "statistics/core/vhcbmidetails.h"

namespace qiro::statistics {

namespace {

using Q = EVhcBmiQuery;

// Collects the nodes of one tree and returns the index of each, which the caller passes as the
// parent of later nodes. An index stays valid while the list grows; a reference to an element
// could be invalidated when the list reallocates.
class TreeBuilder
{
public:
    // Adds a root line, marked by parent -1. A root may carry a query of its own, as the overall
    // totals do.
    int group(int id, const char *text, Q query = Q::None, QList<int> blocks = {})
    {
        return add(id, text, -1, query, std::move(blocks));
    }
    int leaf(int parent, int id, const char *text, Q query = Q::None, QList<int> blocks = {})
    {
        return add(id, text, parent, query, std::move(blocks));
    }
    // The common add has no filter argument, so the node is appended first and completed through
    // its index. Without a model, as for the totals, modelCode stays empty.
    int sales(int parent, int id, const char *text, const TNewSalesFilter &f, const char *model = nullptr)
    {
        const int at = add(id, text, parent, Q::NewSales, {});
        nodes[at].filter = f;
        if (model)
            nodes[at].modelCode = QString::fromUtf8(model);
        return at;
    }
    QList<TVhcBmiNode> nodes;

private:
    int add(int id, const char *text, int parent, Q query, QList<int> blocks)
    {
        TVhcBmiNode n;
        n.textId = id;
        n.text = QString::fromUtf8(text);
        n.parent = parent;
        n.query = query;
        n.blocks = std::move(blocks);
        nodes << n;
        // The position of the node just appended; the first call returns 0.
        return int(nodes.size()) - 1;
    }
};

// Both ends are included: Range(4, 8) gives 4, 5, 6, 7, 8. If from is greater than to, the list is
// empty.
QList<int> Range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

// The position is the category number less one, and the text serves both as caption and as model
// code. The seventh entry, "Unused", keeps the later ones at their numbers, so entries must not be
// removed or reordered.
const char *const kPassengerCodes[13] = {"Ka",     "Fiesta", "Fusion", "Focus",    "Mondeo",
                                         "Think",  "Unused", "Galaxy", "Maverick", "Explorer",
                                         "Other1", "Other2", "Other3"};

// Four of the seven arguments share the type ETri and the other three are ints, so the compiler
// will not notice a swapped pair. The order is reseller, employee, kind, first and last category,
// same brand, fleet.
TNewSalesFilter Filter(ETri reseller, ETri employee, int kind, int from, int to, ETri brand, ETri fleet)
{
    TNewSalesFilter f;
    f.reseller = reseller;
    f.employee = employee;
    f.kind = kind;
    f.categoryFrom = from;
    f.categoryTo = to;
    f.sameBrand = brand;
    f.fleet = fleet;
    return f;
}

QList<TVhcBmiNode> NewSalesTree()
{
    TreeBuilder b;
    constexpr ETri N = ETri::Not, Y = ETri::Yes, A = ETri::Any;
    const struct
    {
        int id;
        const char *text;
        int sumId;
        const char *sumText;
        // Apart from the captions these two conditions are all that separates the groups: neither,
        // employees only, fleet only.
        ETri employee, fleet;
    } passengerGroups[] = {
        {1008435, "ÚJ SZEMÉLYGÉPKOCSIK - SZALON", 1008441, "Új személygépkocsik - Szalon", N, N},
        {1008442, "ÚJ SZEMÉLYGÉPKOCSIK - FORD ALKALMAZOTTAK", 1008443, "Új szgk - Alkalmazottak", Y, N},
        {1008444, "ÚJ SZEMÉLYGÉPKOCSIK - FLOTTA", 1008445, "Új szgk - Flotta", N, Y},
    };
    for (const auto &g : passengerGroups) {
        const int parent = b.group(g.id, g.text);
        // First and last category are equal, so each line covers exactly one category; k = 1 uses
        // the code at index 0. These lines have the text id 0 and show the model code as their
        // caption.
        for (int k = 1; k <= 13; ++k)
            b.sales(parent, 0, kPassengerCodes[k - 1], Filter(N, g.employee, 0, k, k, Y, g.fleet),
                    kPassengerCodes[k - 1]);
        // The group's total asks for categories 1 to 13 in one query, with the same employee and
        // fleet conditions as its children.
        b.sales(parent, g.sumId, g.sumText, Filter(N, g.employee, 0, 1, 13, Y, g.fleet));
    }
    const int both = b.group(1008450, "Új szgk - Szalon és Flotta", Q::NewSales);
    // group takes no filter, so it is set through the returned index. Categories 0 and 0 lift the
    // category limit, leaving kind 0 to select the passenger vehicles.
    b.nodes[both].filter = Filter(N, A, 0, 0, 0, Y, A);
    const int commercial = b.group(1008446, "ÚJ HASZONGÉPKOCSIK - SZALON ÉS FLOTTA");
    const char *const small[] = {"Transit Connect", "Turneo Connect", "Ford kis haszongepkocsi 3"};
    // Gives the categories 14, 15 and 16; the medium loop further down continues with 17 to 20.
    // The kind is -1, so the category alone selects the vehicles.
    for (int i = 0; i < 3; ++i)
        b.sales(commercial, 0, small[i], Filter(N, N, -1, 14 + i, 14 + i, Y, A), small[i]);
    b.sales(commercial, 1008447, "Új kis haszon gk. összesen", Filter(N, A, -1, 14, 16, Y, A));
    const char *const medium[] = {"Ranger", "Transit", "Ford kozepes haszongepkocsi 3",
                                  "Ford kozepes haszongepkocsi 4"};
    for (int i = 0; i < 4; ++i)
        b.sales(commercial, 0, medium[i], Filter(N, N, -1, 17 + i, 17 + i, Y, A), medium[i]);
    // The range runs on to 9999, so categories above 20, which have no line of their own, still
    // count in this total and the next.
    b.sales(commercial, 1008448, "Új közepes haszongk. össz.", Filter(N, N, -1, 17, 9999, Y, A));
    b.sales(commercial, 1008449, "Új haszongk. összesen", Filter(N, N, -1, 14, 9999, Y, A));
    const int other = b.group(1008451, "ÚJ GÉPKOCSI ÉRTÉKESÍTÉS - EGYÉB");
    b.sales(other, 1008452, "Szgk alkereskedőknek", Filter(Y, N, 0, 0, 0, Y, A));
    b.sales(other, 1008453, "Haszongk. alkereskedőknek", Filter(Y, N, 1, 0, 0, Y, A));
    b.leaf(other, 1008440, "");
    b.sales(other, 1008454, "Szgk - Más gyártók", Filter(Y, N, 0, 0, 0, N, A));
    b.sales(other, 1008455, "Haszongépkocsi - Más gyártók", Filter(Y, N, 1, 0, 0, N, A));
    // The four lines with a filter above split reseller sales by kind and by brand; the total
    // lifts both conditions with -1 and Any.
    b.sales(other, 1008456, "Egyéb új gk. értékesítés össz.", Filter(Y, N, -1, 0, 0, A, A));
    const int own = b.group(1008457, "Új gk. saját értékesítés össz.", Q::NewSales);
    b.nodes[own].filter = Filter(A, A, -1, 0, 0, A, A);
    const int sales = b.group(1008459, "ÚJ GÉPKOCSIK - EGYÉB ÉRTÉKESÍTÉS");
    // Without a query argument the family is None: the line stands in the tree, but VhcBmiMethod
    // returns an empty text for it.
    b.leaf(sales, 1008460, "Forgalomba hozás");
    // The block numbers run on across two groups of the same query family: 1 to 3 under this
    // heading, 4 to 8 under the next.
    b.leaf(sales, 1008461, "Extra garancia", Q::OtherIncome, {1});
    b.leaf(sales, 1008462, "Alvállalkozó által végzett átalakítások", Q::OtherIncome, {2});
    b.leaf(sales, 1008463, "Egyéb szolgáltatások", Q::OtherIncome, {3});
    b.leaf(sales, 1008740, "Egyéb értékesítés összesen", Q::OtherIncome, Range(1, 3));
    const int income = b.group(1008458, "ÚJ GÉPKOCSIK - EGYÉB BEVÉTELEK");
    b.leaf(income, 1008464, "Egyéb kedvezmények, jutalékok", Q::OtherIncome, {4});
    b.leaf(income, 1008465, "Ford Credit finanszírozási jutalék", Q::OtherIncome, {5});
    b.leaf(income, 1008466, "Ford Credit biztosítási jutalék", Q::OtherIncome, {6});
    b.leaf(income, 1008467, "Más finanszírozási jutalék", Q::OtherIncome, {7});
    b.leaf(income, 1008468, "Más biztosítási jutalék", Q::OtherIncome, {8});
    b.leaf(income, 1008469, "Alkatrész megosztott árrése");
    b.leaf(income, 1008470, "Egyéb bevételek összesen", Q::OtherIncome, Range(4, 8));
    return b.nodes;
}

QList<TVhcBmiNode> UsedSalesTree()
{
    TreeBuilder b;
    const Q u = Q::UsedSales;
    const int own = b.group(1008589, "HASZNÁLT GÉPKOCSIK - SAJÁT ÉRTÉKESÍTÉS");
    b.leaf(own, 1008584, "Személygépkocsik", u, {1});
    b.leaf(own, 1008585, "Fordtól megvásárolt gépkocsik", u, {2});
    b.leaf(own, 1008586, "Haszongépkocsik", u, {3});
    b.leaf(own, 1008587, "Tesztautók/Csereautók", u, {4});
    b.leaf(own, 1008588, "Szalon összesen", u, Range(1, 4));
    const int resellers = b.group(1008590, "HASZNÁLT GÉPKOCSIK - VISZONTELADÓK");
    b.leaf(resellers, 1008591, "Személygk -Viszontel./Alker.", u, {5});
    b.leaf(resellers, 1008592, "Haszongk -Viszontel./Alker", u, {6});
    b.leaf(resellers, 1008593, "Bontó", u, {7});
    b.leaf(resellers, 1008594, "Viszonteladók összesen", u, Range(5, 7));
    const int other = b.group(1008598, "EGYÉB ÉRTÉKESÍTÉS ÉS BEVÉTEL");
    b.leaf(other, 1008595, "Garancia", u, {8});
    b.leaf(other, 1008596, "Alvállalk. által végzett javítások");
    b.leaf(other, 1008597, "Egyéb szolgálatatások", u, {9});
    b.leaf(other, 1008599, "Ügynöki értékesítés jutaléka", u, {10});
    b.leaf(other, 1008703, "Ford Credit finansz/bizt. jutalékok", u, {11});
    b.leaf(other, 1008704, "Más finansz. / bizt. jutalékok", u, {12});
    b.leaf(other, 1008705, "Alkatrész megosztott árrése");
    b.leaf(other, 1008706, "Egyéb ért. és bevétel össz.", u, Range(8, 12));
    b.leaf(other, 1008708, "Készlet értékvesztése");
    // A root of its own, not a child of the last group; its twelve blocks are those of the three
    // groups above, 1 to 4, 5 to 7 and 8 to 12.
    b.group(1008707, "Használt gépkocsik összesen", u, Range(1, 12));
    return b.nodes;
}

QList<TVhcBmiNode> NewCostsTree()
{
    TreeBuilder b;
    // Block numbers only have a meaning within their query family. Block 1 here and block 1 of the
    // used-vehicle costs are told apart by the server method that is called.
    const Q c = Q::NewCosts;
    const int variable = b.group(1008473, "VÁLTOZÓ KÖLTSÉGEK");
    b.leaf(variable, 1008475, "Üzletkötők jutaléka eladások után", c, {1});
    b.leaf(variable, 1008476, "Közvetítői jutalékok eladások után", c, {2});
    b.leaf(variable, 1008477, "Gépkocsi átadás előkészítés költsége");
    b.leaf(variable, 1008478, "Térítésmentes revízió költsége");
    b.leaf(variable, 1008479, "Gépkocsi szállítási költsége", c, {3});
    b.leaf(variable, 1008480, "Egyéb változó költségek", c, {4});
    b.leaf(variable, 1008481, "Változó költségek összesen", c, Range(1, 4));
    const int fixed = b.group(1008482, "FÉL - ÁLLANDÓ KÖLTSÉGEK");
    b.leaf(fixed, 1008483, "Üzletkötők munkabére");
    b.leaf(fixed, 1008484, "Más alkalmazottak munkabére");
    b.leaf(fixed, 1008485, "Egyéb kifizetések, bérjárulékok");
    b.leaf(fixed, 1008486, "Oktatás", c, {5});
    // Same block as the training line, because the three wage lines above have no query and add
    // nothing to this total.
    b.leaf(fixed, 1008487, "Személyi költségek összesen", c, {5});
    b.leaf(fixed, 1008488, "Reklám költségek", c, {6});
    b.leaf(fixed, 1008489, "Tesztautók üzemelési költsége", c, {7});
    b.leaf(fixed, 1008490, "Finanszírozási költségek", c, {8});
    b.leaf(fixed, 1008491, "Tárolási költségek");
    b.leaf(fixed, 1008492, "Váll.gépkocsik üz. költségek", c, {9});
    b.leaf(fixed, 1008493, "Egyéb költség 2");
    b.leaf(fixed, 1008494, "Általános közvetlen költségek");
    b.leaf(fixed, 1008495, "Fél-állandó költségek összesen", c, Range(5, 9));
    // Joins the variable blocks 1 to 4 with the semi-fixed blocks 5 to 9, although the line stands
    // under the second group only.
    b.leaf(fixed, 1008496, "Közvetlen költségek összesen", c, Range(1, 9));
    b.leaf(fixed, 1008497, "ÚJ GÉPKOCSI KERESKEDELEM NYERESÉGE");
    return b.nodes;
}

QList<TVhcBmiNode> UsedCostsTree()
{
    TreeBuilder b;
    const Q c = Q::UsedCosts;
    const int variable = b.group(1008473, "VÁLTOZÓ KÖLTSÉGEK");
    b.leaf(variable, 1008710, "Üzletkötők jutaléka eladások után", c, {1});
    b.leaf(variable, 1008711, "Közvetítői jutalék eladások után", c, {2});
    b.leaf(variable, 1008712, "Helyreállítási költségek");
    b.leaf(variable, 1008713, "Egyéb változó költségek", c, {3});
    b.leaf(variable, 1008714, "Változó költségek összesen", c, Range(1, 3));
    b.leaf(variable, 1008715, "Próbaút üzemanyag költsége");
    const int fixed = b.group(1008482, "FÉL - ÁLLANDÓ KÖLTSÉGEK");
    b.leaf(fixed, 1008483, "Üzletkötők munkabére");
    b.leaf(fixed, 1008484, "Más alkalmazottak munkabére");
    b.leaf(fixed, 1008485, "Egyéb kifizetések, bérjárulékok");
    // The variable costs take three blocks in this tree, so training is block 4 here and not 5 as
    // in the new-vehicle tree. Lines cannot be copied between the two trees without renumbering.
    b.leaf(fixed, 1008486, "Oktatás", c, {4});
    b.leaf(fixed, 1008487, "Személyi költségek összesen", c, {4});
    b.leaf(fixed, 1008488, "Reklám költségek", c, {5});
    b.leaf(fixed, 1008715, "Próbaút üzemanyag költsége", c, {6});
    b.leaf(fixed, 1008490, "Finanszírozási költségek", c, {7});
    b.leaf(fixed, 1008492, "Váll.gépkocsik üz. költségek", c, {8});
    b.leaf(fixed, 1008494, "Általános közvetlen költségek");
    b.leaf(fixed, 1008495, "Fél-állandó költségek összesen", c, Range(4, 8));
    b.leaf(fixed, 1008496, "Közvetlen költségek összesen", c, Range(1, 8));
    b.leaf(fixed, 1008716, "HASZNÁLT GÉPKOCSI KERESKEDELEM NYERESÉGE");
    return b.nodes;
}

QList<TVhcBmiNode> StockTree()
{
    TreeBuilder b;
    const Q s = Q::Stock;
    const int ncar = b.group(1008582, "ÚJ GÉPKOCSI KÉSZLET ÁLLOMÁNY");
    b.leaf(ncar, 1008499, "Új személygépkocsi készlet", s, {1});
    b.leaf(ncar, 1008577, "Új haszongépkocsi készlet", s, {2});
    b.leaf(ncar, 1008578, "Újgépkocsi készlet összesen", s, {1, 2});
    b.leaf(ncar, 1008579, "Flottásoknak kölcsönadott gépkocsik");
    b.leaf(ncar, 1008580, "Nem üzletkötők által értékesített gépkocsik", s, {3});
    b.leaf(ncar, 1008581, "Saját használatra forgalomba hozott gépkocsik");
    const int ucar = b.group(1008722, "HASZNÁLT GÉPKOCSI KÉSZLET");
    // The stock query serves both groups: blocks 1 to 3 belong to the new vehicles, 4 to 7 are the
    // age bands of the used ones.
    b.leaf(ucar, 1008723, "30 nap alatti készlet", s, {4});
    b.leaf(ucar, 1008724, "31-60 napos készlet", s, {5});
    b.leaf(ucar, 1008725, "61-90 napos készlet", s, {6});
    b.leaf(ucar, 1008726, "90 nap feletti készlet", s, {7});
    b.leaf(ucar, 1008727, "Használt gépkocsi összesen", s, Range(4, 7));
    return b.nodes;
}

} // namespace

const QList<TVhcBmiNode> &VhcBmiTreeNodes(EVhcBmiTree tree)
{
    // The order must follow EVhcBmiTree, whose value is the index below. The first call builds all
    // five trees, whichever is asked for, and the returned references stay valid afterwards.
    static const QList<TVhcBmiNode> trees[] = {NewSalesTree(), UsedSalesTree(), NewCostsTree(),
                                               UsedCostsTree(), StockTree()};
    return trees[int(tree)];
}

// Searches the whole tree for a node that names this one as its parent. The argument should be a
// real index: -1 is what the roots store, so it would give true.
bool VhcBmiIsParent(EVhcBmiTree tree, int node)
{
    for (const TVhcBmiNode &n : VhcBmiTreeNodes(tree))
        if (n.parent == node)
            return true;
    return false;
}

QString VhcBmiMethod(EVhcBmiQuery query)
{
    // There is no default label, so a compiler that warns about unhandled enum values can point to
    // a family added later.
    switch (query) {
    case EVhcBmiQuery::NewSales:
        return QStringLiteral("VhcBmiDetails.new_sales");
    case EVhcBmiQuery::OtherIncome:
        return QStringLiteral("VhcBmiDetails.other_income");
    case EVhcBmiQuery::UsedSales:
        return QStringLiteral("VhcBmiDetails.used_sales");
    case EVhcBmiQuery::NewCosts:
        return QStringLiteral("VhcBmiDetails.new_costs");
    case EVhcBmiQuery::UsedCosts:
        return QStringLiteral("VhcBmiDetails.used_costs");
    case EVhcBmiQuery::Stock:
        return QStringLiteral("VhcBmiDetails.stock");
    case EVhcBmiQuery::None:
        break;
    }
    return QString();
}

QVariantList VhcBmiParams(const TVhcBmiNode &node, const QString &from, const QString &to, int brand,
                          bool fullNet, bool detailed)
{
    // The server takes these eleven arguments by position, so their order must not change; blocks
    // and detailed play no part. Category 4 of the first passenger group sends 0, 0, 0, 4, 4, 1, 0
    // after the full-net flag.
    if (node.query == EVhcBmiQuery::NewSales) {
        const TNewSalesFilter &f = node.filter;
        return {from,
                to,
                brand,
                fullNet ? 1 : 0,
                int(f.reseller),
                int(f.employee),
                f.kind,
                f.categoryFrom,
                f.categoryTo,
                int(f.sameBrand),
                int(f.fleet)};
    }
    // The numbers travel as one nested list, so the call has four arguments however many blocks a
    // line has. brand and fullNet are not used on this path, and the detailed flag is sent for
    // each family that gets here.
    QVariantList blocks;
    for (int b : node.blocks)
        blocks << b;
    return {from, to, blocks, detailed ? 1 : 0};
}

} // namespace qiro::statistics
