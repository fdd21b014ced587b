-- The TCP road of the card terminal: where the window listens (this computer only unless
-- an address is given), on which port (empty: the terminals' 33333) and the one terminal
-- it serves (empty: a terminal on this computer).
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (101707, 100, 'payment_card_bplus_address', 'S', NULL, NULL, '127.0.0.1', 'Bankkártya terminál: figyelt cím'),
    (101708, 100, 'payment_card_bplus_listen_port', 'N', NULL, NULL, NULL, 'Bankkártya terminál: figyelt port (üres: 33333)'),
    (101709, 100, 'payment_card_bplus_terminal', 'S', NULL, NULL, NULL, 'Bankkártya terminál címe (üres: csak e gépről)');
