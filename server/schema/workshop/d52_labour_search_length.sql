-- How many typed characters of a labour item's description start the labour search by
-- themselves (not set: the search runs only from its button).
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (13052, 100, 'auto_labsearch_char', 'N', NULL, NULL, NULL, 'Munkaszám keresése ennyi karakter után');
