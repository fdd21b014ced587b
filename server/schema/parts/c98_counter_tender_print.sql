-- The customer tender prefix prints on the tender layout, as the buyer order prefixes
-- print on theirs: a tender written at the counter prints after writing.
UPDATE prefix SET default_format_id = 6304 WHERE prefix_value = 'AJ' AND default_format_id IS NULL;
