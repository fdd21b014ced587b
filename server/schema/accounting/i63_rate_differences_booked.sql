-- The demo books the rate difference of a payment in another currency by itself: what a
-- payment's forints fall short of what its invoice stands at in the books is a loss of the
-- financial operations (87), what they pass it by a gain (97), for customers and suppliers
-- alike, in every year of the chart.
INSERT INTO fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, fkv_gyujtoszam,
                             fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas, fkv_folyoszamla_dim_no,
                             fkv_afa, variable_symbol)
SELECT 48000 + (fkv_ervenyessegiev - 2020), '8', 'Ráfordítások', fkv_ervenyessegiev, 'Y', 'N', 'KKNNNNNN', 'N',
       NULL, NULL, NULL
FROM fokonyvi_karton WHERE fkv_szamlaszam = '97' AND fkv_torolt IS NULL AND fkv_ervenyessegiev BETWEEN 2020 AND 2069
UNION ALL
SELECT 48700 + (fkv_ervenyessegiev - 2020), '87', 'Pénzügyi műveletek ráfordításai', fkv_ervenyessegiev, 'N', 'N',
       'KKNKNNNN', 'N', NULL, NULL, NULL
FROM fokonyvi_karton WHERE fkv_szamlaszam = '97' AND fkv_torolt IS NULL AND fkv_ervenyessegiev BETWEEN 2020 AND 2069;
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'FOKONYVI_KARTON', 1, fkv_id, NULL, fkv_megnevezes, NULL FROM fokonyvi_karton
    WHERE fkv_id BETWEEN 48000 AND 48069 OR fkv_id BETWEEN 48700 AND 48769;
UPDATE system_params SET flag = 'y' WHERE code = 'aut_rate_enable';
UPDATE system_params SET num_value = 97 WHERE code IN ('aut_rate_diff_in', 'aut_rate_diff_in_s');
UPDATE system_params SET num_value = 87 WHERE code IN ('aut_rate_diff_out', 'aut_rate_diff_out_s');
