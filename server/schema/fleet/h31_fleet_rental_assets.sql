-- The rental assets as their register keeps them: the period in which an asset is in the
-- fleet, its purchase and cost centre, and the accessories that go with it.
ALTER TABLE fa_asset ADD COLUMN valid_from DATE;
ALTER TABLE fa_asset ADD COLUMN valid_to DATE;
ALTER TABLE fa_asset ADD COLUMN beszerz_date DATE;
ALTER TABLE fa_asset ADD COLUMN costcover_id INTEGER;
CREATE TABLE fa_asset_accesories (
    asset_id INTEGER NOT NULL,
    acc_id   INTEGER NOT NULL
);

UPDATE fa_asset SET valid_from = '2024-03-01 00:00:00', beszerz_date = '2024-02-20 00:00:00',
       beszerz_value = 7450000 WHERE fa_asset_id = 35101;
UPDATE fa_asset SET valid_from = '2024-06-01 00:00:00', beszerz_date = '2024-05-28 00:00:00',
       beszerz_value = 11900000, memo = 'Vonóhoroggal' WHERE fa_asset_id = 35102;
INSERT INTO fa_asset_accesories VALUES (35102, 1), (35102, 2), (35101, 1);
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (35301, 100, 'rent_asset_prefix', 'S', NULL, NULL, 'BER', 'Kölcsönzési eszköz rendelési szám előtagja');

-- The site that manages a price list (none: the own site) and the list's key across sites;
-- the demo's second site keeps a list of its own.
ALTER TABLE fa_price_list ADD COLUMN site_id INTEGER;
ALTER TABLE fa_price_list ADD COLUMN price_list_guid VARCHAR2(40);
UPDATE fa_price_list SET price_list_guid = '5A1E0B7C-0000-4000-8000-0000000' || price_list_id;
INSERT INTO fa_price_list (price_list_id, valid_from, type, site_id, price_list_guid)
VALUES (35302, '2026-01-01 00:00:00', 'E', 2, '5A1E0B7C-0000-4000-8000-000000035302');
INSERT INTO fa_price VALUES (35302, 35302, 35101, NULL);
INSERT INTO fa_price_value VALUES (35302, 35302, 35101, 11500, 200, 55, 3000, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('FA_PRICE_LIST', 1, 35302, 'Győri telephely árlistája');
INSERT INTO qiro_sequences (name, value) VALUES ('FA_PRICE_SEQ', 100000), ('FA_PRICE_VALUE_SEQ', 100000);
