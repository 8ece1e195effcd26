def generate(out):
    pass
