-- The demo dealership uses every vehicle-sales function it has: the analytics in demo
-- mode, claims and costs of deals, the negotiation log and the reservation queue.
INSERT INTO system_params (ref_id, code, params_type, flag, description)
WITH switches (code, description) AS (VALUES
    ('demo_mode_enabled', 'Bemutató üzemmód'),
    ('vhc_claim_enabled', 'Jármű visszaigénylések'),
    ('vhc_cost_enabled', 'Jármű költségek'),
    ('vhc_negotiation_enabled', 'Jármű tárgyalási napló'),
    ('vhc_reserving_queue_enabled', 'Jármű foglalási sor'))
SELECT 100, code, 'F', 'y', description FROM switches
 WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = switches.code);
UPDATE system_params SET flag = 'y'
 WHERE code IN ('demo_mode_enabled', 'vhc_claim_enabled', 'vhc_cost_enabled', 'vhc_negotiation_enabled',
                'vhc_reserving_queue_enabled');
