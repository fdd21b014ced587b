-- The account the pre-posting of the handed-over internal vouchers credits when their
-- title names none: the goods that leave the stock for internal use. Kept for the demo
-- year and for the year the database is made in, as the chart itself is.
INSERT INTO fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, fkv_gyujtoszam,
                             fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas, fkv_folyoszamla_dim_no,
                             fkv_afa, variable_symbol)
VALUES (31, '26', 'Áruk', 2025, 'N', 'N', 'KKNKNNNN', 'N', NULL, NULL, NULL);
INSERT INTO fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, fkv_gyujtoszam,
                             fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas, fkv_folyoszamla_dim_no,
                             fkv_afa, variable_symbol)
    SELECT 33031, '26', 'Áruk', CAST(strftime('%Y', 'now') AS INTEGER), 'N', 'N', 'KKNKNNNN', 'N', NULL, NULL, NULL
    WHERE CAST(strftime('%Y', 'now') AS INTEGER) <> 2025;
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'FOKONYVI_KARTON', 1, fkv_id, NULL, fkv_megnevezes, NULL FROM fokonyvi_karton WHERE fkv_id IN (31, 33031);
