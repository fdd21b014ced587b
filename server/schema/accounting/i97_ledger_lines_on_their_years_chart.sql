-- A ledger line stands on its number's account in the chart of its own year: the extract, the
-- comparisons and the VAT list read a year's lines through that year's chart. The demo's seed
-- put lines of the year before on the accounts of the chart it was written for (and the
-- year's opening against 491, which that year's chart lacked), so a year's accounts list left
-- them out while its collectors, summed by number, took them in.

-- A year whose lines stand on a number its chart lacks gets that account, as the other year's
-- chart holds it.
INSERT INTO fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_idegennev1, fkv_idegennev2,
                             fkv_ervenyessegiev, fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status,
                             fkv_folyoszamlas, fkv_folyoszamla_dim_no, fkv_afa, technikai_tul, variable_symbol, curr,
                             fkv_tnyito, fkv_knyito, fkv_tegyenleg, fkv_kegyenleg)
SELECT (SELECT max(fkv_id) FROM fokonyvi_karton) + row_number() OVER (ORDER BY m.year, a.fkv_szamlaszam),
       a.fkv_szamlaszam, a.fkv_megnevezes, a.fkv_idegennev1, a.fkv_idegennev2, m.year, a.fkv_gyujtoszam,
       a.fkv_gyujtorekont, a.fkv_dimenzio_status, a.fkv_folyoszamlas, a.fkv_folyoszamla_dim_no, a.fkv_afa,
       a.technikai_tul, a.variable_symbol, a.curr, 0, 0, 0, 0
  FROM (SELECT o.fkv_szamlaszam number, cast(substr(f.dim2_kont_datum, 1, 4) AS INTEGER) year, min(o.fkv_id) fkv_id
          FROM fkv_forgalom f JOIN fokonyvi_karton o ON o.fkv_id = f.fkv_id
         WHERE f.dim2_kont_datum IS NOT NULL
           AND o.fkv_ervenyessegiev <> cast(substr(f.dim2_kont_datum, 1, 4) AS INTEGER)
           AND NOT EXISTS (SELECT 1 FROM fokonyvi_karton c WHERE c.fkv_szamlaszam = o.fkv_szamlaszam
                  AND c.fkv_ervenyessegiev = cast(substr(f.dim2_kont_datum, 1, 4) AS INTEGER))
         GROUP BY o.fkv_szamlaszam, cast(substr(f.dim2_kont_datum, 1, 4) AS INTEGER)) m
  JOIN fokonyvi_karton a ON a.fkv_id = m.fkv_id;

UPDATE fkv_forgalom SET fkv_id = (SELECT min(a.fkv_id) FROM fokonyvi_karton a
        WHERE a.fkv_szamlaszam = fkv_forgalom.dim1_kont_fkv_szam AND a.fkv_torolt IS NULL
            AND a.fkv_ervenyessegiev = cast(substr(fkv_forgalom.dim2_kont_datum, 1, 4) AS INTEGER))
WHERE dim1_kont_fkv_szam IS NOT NULL
    AND NOT EXISTS (SELECT 1 FROM fokonyvi_karton o WHERE o.fkv_id = fkv_forgalom.fkv_id
        AND o.fkv_ervenyessegiev = cast(substr(fkv_forgalom.dim2_kont_datum, 1, 4) AS INTEGER))
    AND EXISTS (SELECT 1 FROM fokonyvi_karton a WHERE a.fkv_szamlaszam = fkv_forgalom.dim1_kont_fkv_szam
        AND a.fkv_torolt IS NULL AND a.fkv_ervenyessegiev = cast(substr(fkv_forgalom.dim2_kont_datum, 1, 4) AS INTEGER));
