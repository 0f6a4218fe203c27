# Files of src/report: add core files to gaji_core, window files to gaji_ui.
