-- A ledger line stands on its number's account in the chart of its own year: the extract, the
-- comparisons and the VAT list read a year's lines through that year's chart. The demo's seed
-- put lines of the year before on the accounts of the chart it was written for, so a year's
-- accounts list left them out while its collectors, summed by number, took them in. A line
-- whose year has no account of its number stays where it is.
UPDATE fkv_forgalom SET fkv_id = (SELECT min(a.fkv_id) FROM fokonyvi_karton a
        WHERE a.fkv_szamlaszam = fkv_forgalom.dim1_kont_fkv_szam AND a.fkv_torolt IS NULL
            AND a.fkv_ervenyessegiev = cast(substr(fkv_forgalom.dim2_kont_datum, 1, 4) AS INTEGER))
WHERE dim1_kont_fkv_szam IS NOT NULL
    AND NOT EXISTS (SELECT 1 FROM fokonyvi_karton o WHERE o.fkv_id = fkv_forgalom.fkv_id
        AND o.fkv_ervenyessegiev = cast(substr(fkv_forgalom.dim2_kont_datum, 1, 4) AS INTEGER))
    AND EXISTS (SELECT 1 FROM fokonyvi_karton a WHERE a.fkv_szamlaszam = fkv_forgalom.dim1_kont_fkv_szam
        AND a.fkv_torolt IS NULL AND a.fkv_ervenyessegiev = cast(substr(fkv_forgalom.dim2_kont_datum, 1, 4) AS INTEGER));
