-- The warranty claim head as the repair order's warranty button writes it: its voucher
-- prefix, cost centre and the warranty interface it goes through.
ALTER TABLE guar_temp ADD COLUMN guar_prefix VARCHAR2(10);
ALTER TABLE guar_temp ADD COLUMN costcover_id INTEGER;
ALTER TABLE guar_temp ADD COLUMN interface_type INTEGER;

-- Whether the order's warranty goes to the manufacturer's online system ("y").
ALTER TABLE workform ADD COLUMN use_ows VARCHAR2(1);
