-- The registration tax a cash document collects with a vehicle invoice is owed to the
-- authority, not earned and not the customer's: its title (booking code REGADO names
-- P06) posts it to the other short-term liabilities, for every year the chart keeps the
-- customers' account.
INSERT INTO fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, fkv_gyujtoszam,
                             fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas, fkv_folyoszamla_dim_no,
                             fkv_afa, variable_symbol)
SELECT 47900 + (fkv_ervenyessegiev - 2020), '479', 'Egyéb rövid lejáratú kötelezettségek', fkv_ervenyessegiev, 'N',
       'N', 'KKNKNNNN', 'N', NULL, NULL, NULL
FROM fokonyvi_karton WHERE fkv_szamlaszam = '311' AND fkv_ervenyessegiev BETWEEN 2020 AND 2069;
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'FOKONYVI_KARTON', 1, fkv_id, NULL, fkv_megnevezes, NULL FROM fokonyvi_karton WHERE fkv_szamlaszam = '479';
INSERT INTO k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, booking_category, beki_tipus, k_jogc_fkvszam,
                        k_jogc_fkvszam_k, k_jogc_dimenziok, alternativ_enabled, k_alternativ_enabled, vevo_szall)
VALUES ('P06', 'Regisztrációs adó', 'P', 5, 'B', '479', NULL, 'KKNKNNNN', 'N', 'N', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
VALUES ('K_JOGCIMEK', 1, 'P06', NULL, 'Regisztrációs adó', NULL);
