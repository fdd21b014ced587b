-- The deal card's sale steps: how many days ahead a user may reserve a vehicle when the
-- user's own partner link sets no limit.
INSERT INTO system_params (code, params_type, num_value, description) VALUES
    ('ncar_max_reserving_day', 'N', 14, 'Új jármű foglalás maximális napjainak száma');
