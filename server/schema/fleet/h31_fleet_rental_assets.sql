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
