korvo_program(normprob probability/normprob)
