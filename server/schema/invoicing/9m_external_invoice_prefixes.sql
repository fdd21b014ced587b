-- Prefixes for invoices issued by another program (vehicle invoices, outgoing) and for
-- cost invoices received on paper (incoming), which the external invoice import files
-- under; their serial is the invoice's own number.
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, prefix_group_id, ser_length)
VALUES (9961, 'KJSZ', 1, 2, 7, 'Külső jármű számla', 3, 6),
       (9962, 'BKSZ', 1, 1, 4, 'Bejövő költségszámla (papír)', 3, 6);
