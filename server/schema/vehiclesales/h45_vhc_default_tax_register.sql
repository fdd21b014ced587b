-- The default VAT parameters as their register changes them: each sector and vehicle
-- class row gets a key of its own; used light commercial vehicles get their row too.
ALTER TABLE vhc_default_tax ADD COLUMN id INTEGER;
INSERT INTO vhc_default_tax (agazat_id, vehicle_class_id, agazat_name, class_name, ksh_id, tax_id, regtax_id,
                             regtax_name, regtax_rate)
SELECT 5, 1, 'Használt gépjármű értékesítés', 'Kishaszonjármű', 11, 4, NULL, NULL, NULL
 WHERE NOT EXISTS (SELECT 1 FROM vhc_default_tax WHERE agazat_id = 5 AND vehicle_class_id = 1);
UPDATE vhc_default_tax SET id = 20040 + agazat_id * 10 + vehicle_class_id WHERE id IS NULL;
CREATE UNIQUE INDEX vhc_default_tax_id ON vhc_default_tax (id);
INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column, modifiable, new_enabled) VALUES
    (20005, 'VHC_DEFAULT_TAX', 'y', 'id', NULL, NULL, NULL);
