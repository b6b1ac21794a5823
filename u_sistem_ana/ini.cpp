// placeholder: replaced by the INI reader
