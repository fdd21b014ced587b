-- The item types a vehicle invoice prefix lets the user add by hand (non-article and memo
-- lines), and an export prefix linked to the new-vehicle final invoice's: a deal sold for
-- export is invoiced under it.
INSERT INTO prefix_items (prefix_id, temptype_id) VALUES (16030, 7), (16030, 8), (16031, 7), (16031, 8),
                                                          (16032, 8), (16033, 7), (16033, 8);
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, default_paytype_id, def_bank_id,
                    autoprint, is_export)
VALUES (16034, 'GKSZE', 1, 2, 8, 'Új gépkocsi export számla', NULL, 1, NULL, 'y');
INSERT INTO prefix_items (prefix_id, temptype_id) VALUES (16034, 7);
UPDATE prefix SET export_prefix = 16034 WHERE prefix_id = 16030;
