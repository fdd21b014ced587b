-- The warranty interface through which a brand's warranty is claimed from its manufacturer
-- (an interface type; none: the brand's warranty is settled on an internal voucher). A
-- repair order of such a brand writes its warranty jobs onto a claim head.
ALTER TABLE ncar_brand ADD COLUMN guar_interface_type INTEGER;
