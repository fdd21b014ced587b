-- The demo offers the interfaces the reference server serves for the customer records:
-- the importer's data-supply limitation (its window on the documents of a listed prefix:
-- the demo's negotiations, its advisors' new repair orders and its new-vehicle deals) and
-- the records' extra fields (the GO order data on the deal card of a GO installation, as
-- the demo is one).
INSERT OR IGNORE INTO installed_interface (name, method) VALUES ('ImporterPdpLimitationInterface', ''),
    ('CustomDataInterface', '');
INSERT OR IGNORE INTO importer_pdp_limitation_prefix (prefix) VALUES ('MU'), ('UJ');
