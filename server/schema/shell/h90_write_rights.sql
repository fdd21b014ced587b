-- Rights the server checks on writes that the administrator's windows make: a stock
-- voucher's reversal, the change of a written cash document and the vehicle invoices.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('voucher_storno', 'Raktári bizonylat sztornózása'),
    ('penzt_modositas', 'Pénztári bizonylat módosítása'),
    ('W-INV_TYPE_UGK', 'Új gépkocsi számla'),
    ('W-INV_TYPE_HGK', 'Használt gépkocsi számla'),
    ('W-INV_TYPE_eloleg', 'Gépkocsi előlegszámla');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'voucher_storno'),
    (1, 'penzt_modositas'),
    (1, 'W-INV_TYPE_UGK'),
    (1, 'W-INV_TYPE_HGK'),
    (1, 'W-INV_TYPE_eloleg');
