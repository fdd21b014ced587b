-- The accounting's name of a booking data type: the accounting query window counts the
-- packages that still wait for the booking destinations by these codes.
ALTER TABLE sync_datatype ADD COLUMN type_code VARCHAR2(30);
UPDATE sync_datatype SET type_code = 'INVOICE' WHERE id = 37531;
UPDATE sync_datatype SET type_code = 'CASHIER' WHERE id = 37532;
INSERT INTO sync_datatype (id, name, enabled, booking, type_code) VALUES
    (37533, 'Bankkivonat', 'y', 'y', 'BANK'),
    (37534, 'Belső bizonylat', 'y', 'y', 'INTVOUCHER'),
    (37535, 'Vegyes tétel', 'y', 'y', 'MISC_DOCUMENT');
INSERT INTO sync_dest_link (destid, datatypeid, enabled) VALUES
    (37511, 37533, 'y'), (37511, 37534, 'y'), (37511, 37535, 'y');
