-- What the deal card's opening alerts and its settings read.

-- The vehicle invoices waiting to be recorded in the tax office's register (ZIZ) where
-- the system sends them there; a row sent keeps the day it went.

CREATE TABLE IF NOT EXISTS vhc_ziz_invoice_queue (
    invoice_number VARCHAR2(30) PRIMARY KEY,
    invoice_date   DATE,
    sent_date      DATE
);

-- A deal whose differences from the importer's card are to be ignored.
ALTER TABLE vehicle_order ADD COLUMN importer_changes_ignored VARCHAR2(1);

-- The customer settlement page of the deal card is shown where the installation settles
-- vehicle deals with the customer (the demo does).
INSERT INTO system_params (code, params_type, flag, description) VALUES
    ('vhc_accounting_enabled', 'F', 'y', 'Ügyfél elszámolás lap a jármű ügyleten');
